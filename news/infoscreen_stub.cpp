// Stand-in for the glossary info screen until it exists.
#include "news/news.h"

namespace news {

void showInfoScreen(GraphicsVariant) {}

}  // namespace news
