// The page handling shared by the boards.
#include "media/media.h"
#include "platform/graph.h"
#include "screens/screens.h"

namespace screens {

namespace {

// Any value other than 1 becomes 1, so the stored page stays 0 or 1. gameState and the graphics
// library change together, because revealBoard and flipBackBoard show whatever page gameState
// names.
void togglePage() {
    gameState.activePage = gameState.activePage == 1 ? 0 : 1;
    graph::setActivePage(gameState.activePage);
}

}  // namespace

void showBoardPicture(GraphicsVariant variant, const std::string& name) {
    bool ega = variant == GraphicsVariant::EgaVga;
    if (ega) {
        // Must come before showPicture, which draws on the page made active here.
        togglePage();
    }
    media::showPicture(gameState.pictureDrive + name, !ega);
}

void revealBoard(GraphicsVariant variant) {
    if (variant == GraphicsVariant::EgaVga) {
        graph::setVisualPage(gameState.activePage);
    }
}

void flipBackBoard(GraphicsVariant variant) {
    if (variant == GraphicsVariant::EgaVga) {
        togglePage();
        graph::setVisualPage(gameState.activePage);
    }
}

}  // namespace screens
