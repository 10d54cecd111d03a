// Stand-ins for drawing and showing the news until the media exist.
#include "news/news.h"

namespace news {

void clearUsedNews() {}
bool pickNews(uint8_t, bool& catastrophe) {
    catastrophe = false;
    return true;
}

}  // namespace news
