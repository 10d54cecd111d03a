// Placeholders for the picture-source commands until the picture set lands.
#include <cstdio>

#include "tools/kwpic/commands.h"

namespace kwpic {

int cmdRender(const Args&) { return 0; }
int cmdSheet(const Args&) { std::fputs("kwpic: no picture sources yet\n", stderr); return 1; }
int cmdOverlay(const Args&) { std::fputs("kwpic: no picture sources yet\n", stderr); return 1; }

}  // namespace kwpic
