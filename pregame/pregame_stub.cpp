// Stand-ins for player data entry and the entry test until those screens exist.
#include "pregame/pregame.h"

namespace pregame {

void enterPlayerData(GraphicsVariant) {}

void runEntryTest(GraphicsVariant) {}

}  // namespace pregame
