// Shared by the market's screens: the picture of a board on the page the layout draws on.
#pragma once

#include <string>

#include "gamedata/gamestate.h"

namespace market {

// Shows pictureDrive + name: EGA/VGA toggles activePage and draws there (the caller makes it
// visible), CGA/Hercules draws on its single page.
void showBoardPicture(GraphicsVariant variant, const std::string& name);
// EGA/VGA: makes the active page visible; CGA/Hercules has nothing to do.
void revealBoard(GraphicsVariant variant);
// EGA/VGA: toggles activePage and makes it active and visible (back to the screen under a
// board); CGA/Hercules has nothing to do.
void flipBackBoard(GraphicsVariant variant);

}  // namespace market
