// The pages of the two layouts: drawing on the other page and showing it, full-screen pictures,
// overlays and the screens they cover, the refusal signal.
#include "media/media.h"
#include "platform/graph.h"
#include "screens/screens.h"

namespace screens {

namespace {

constexpr uint32_t kRefusalHz = 4200;  // the CGA/Hercules refusal beep

}  // namespace

bool twoPages(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga;
}

void drawOnOtherPage(GraphicsVariant variant) {
    if (twoPages(variant)) {
        // The choice starts from the page shown, not from activePage: with page 0 shown this gives
        // 1, and a second call before showing gives 1 again.
        drawOnPage(variant, 1 - graph::getVisualPage());
    }
}

void showDrawnPage(GraphicsVariant variant) {
    if (twoPages(variant)) {
        // The page comes from gameState, so a page to be shown has to be chosen through
        // drawOnPage; a bare graph::setActivePage would go unnoticed here.
        graph::setVisualPage(gameState.activePage);
    }
}

void drawOnPage(GraphicsVariant variant, int page) {
    if (twoPages(variant)) {
        // Both records of the drawing page change together; showDrawnPage relies on the first,
        // saveArea on the second.
        gameState.activePage = static_cast<uint8_t>(page);
        graph::setActivePage(page);
    }
}

void drawOnShownPage(GraphicsVariant variant) {
    drawOnPage(variant, graph::getVisualPage());
}

void showPage(GraphicsVariant variant, int page) {
    drawOnPage(variant, page);
    showDrawnPage(variant);
}

void drawPicture(GraphicsVariant variant, const std::string& path) {
    media::showPicture(path, !twoPages(variant));
}

void showFullPicture(GraphicsVariant variant, const std::string& path) {
    drawOnOtherPage(variant);
    drawPicture(variant, path);
    showDrawnPage(variant);
}

SavedScreen saveScreen() {
    return saveArea(0, 0, 639, 199);
}

SavedScreen saveArea(int x1, int y1, int x2, int y2) {
    SavedScreen saved;
    saved.page = graph::getActivePage();
    saved.x = x1;
    saved.y = y1;
    graph::getImage(x1, y1, x2, y2, saved.image);
    return saved;
}

void restoreScreen(const SavedScreen& saved) {
    // The drawing page is switched only for the putImage and then put back, which is why
    // activePage can stay untouched.
    int drawnOn = graph::getActivePage();
    graph::setActivePage(saved.page);
    graph::putImage(saved.x, saved.y, saved.image, graph::CopyPut);
    graph::setActivePage(drawnOn);
}

Overlay openOverlay(GraphicsVariant variant) {
    Overlay overlay;
    // The layout is kept in the overlay so that closeOverlay takes the branch matching the one
    // taken here.
    overlay.variant = variant;
    overlay.coveredPage = graph::getVisualPage();
    if (twoPages(variant)) {
        drawOnOtherPage(variant);
    } else {
        // With a single page this copy must be taken before the caller draws, as the drawing
        // overwrites the screen.
        overlay.covered = saveScreen();
    }
    return overlay;
}

void closeOverlay(const Overlay& overlay) {
    if (twoPages(overlay.variant)) {
        showPage(overlay.variant, overlay.coveredPage);
    } else {
        restoreScreen(overlay.covered);
    }
}

void refusalSignal(GraphicsVariant variant, uint32_t ms) {
    if (twoPages(variant)) {
        bellText("\x07");
    } else {
        beep(kRefusalHz, ms);
    }
}

void showBoardPicture(GraphicsVariant variant, const std::string& name) {
    drawOnOtherPage(variant);
    drawPicture(variant, gameState.pictureDrive + name);
}

void revealBoard(GraphicsVariant variant) {
    showDrawnPage(variant);
}

void flipBackBoard(GraphicsVariant variant) {
    // Once revealBoard has shown the board on page 1, the other page is 0, the screen from before.
    // That page must not have been drawn on in between.
    drawOnOtherPage(variant);
    showDrawnPage(variant);
}

}  // namespace screens
