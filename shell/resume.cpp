// The resume dialogue behind main-menu key "1" (placeholder until the game files exist).
#include "shell/shell.h"

namespace shell {

void resumeOrNewGame(GraphicsVariant) {}

}  // namespace shell
