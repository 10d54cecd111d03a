// The pages of the two layouts: drawing on the other page, showing it, overlays, saved screens,
// the refusal signal.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graph.h"
#include "screens/screens.h"
#include "tests/support/keyrig.h"

namespace {

// One parameter of the suite: the variant goes to the screens functions, card and mode go to
// initGraph. The name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
struct Layout {
    const char* name;
    GraphicsVariant variant;
    graph::Card card;
    int mode;
};
// Two rows share the CgaHercules variant, so ega() is false for both and they take the same
// one-page branches in the tests.
const Layout kLayouts[] = {
    {"EgaVga", GraphicsVariant::EgaVga, graph::EgaVgaCard, 0},
    {"Cga", GraphicsVariant::CgaHercules, graph::CgaCard, 4},
    {"Hercules", GraphicsVariant::CgaHercules, graph::HerculesCard, 0},
};

class Pages : public ::testing::TestWithParam<Layout> {
  protected:
    void SetUp() override {
        keyrig::start();
        gameState = GameState{};
        graph::initGraph(GetParam().card, GetParam().mode);
        // Must follow the reset of gameState, which would wipe it out.
        gameState.activePage = GetParam().card == graph::HerculesCard ? 2 : 0;
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    GraphicsVariant variant() const { return GetParam().variant; }
    bool ega() const { return variant() == GraphicsVariant::EgaVga; }
    // The pixels the monitor shows.
    static std::vector<uint8_t> shown() {
        const uint8_t* p = graph::pagePixels(graph::getVisualPage());
        // Copies one byte per pixel, so a snapshot keeps its contents when the page is drawn on
        // later.
        return {p, p + graph::screenWidth() * graph::screenHeight()};
    }
    // Horizontal stripes of the colours 1 and 2 (one colour on the two-colour cards).
    static void stripes() {
        for (int y = 0; y < 200; ++y) {
            graph::setColor(1 + y % 2);
            graph::line(0, y, 639, y);
        }
    }
};

TEST_P(Pages, OtherPageIsDrawnUnseenUntilShown) {
    std::vector<uint8_t> before = shown();
    screens::drawOnOtherPage(variant());
    graph::setFillStyle(graph::SolidFill, 3);
    graph::bar(10, 10, 100, 100);
    if (ega()) {
        EXPECT_EQ(shown(), before) << "the bar is drawn on the page not shown";
        EXPECT_EQ(gameState.activePage, 1);
        EXPECT_EQ(graph::getActivePage(), 1);
    } else {
        EXPECT_NE(shown(), before) << "the one page is drawn on while it is shown";
    }
    screens::showDrawnPage(variant());
    // (50,50) lies inside the bar from (10,10) to (100,100), so the page now shown is the one that
    // was drawn on.
    EXPECT_NE(graph::getPixel(50, 50), 0);
    EXPECT_EQ(graph::getVisualPage(), graph::getActivePage());
    // The next screen goes to the other page again: on EGA/VGA back to page 0.
    screens::drawOnOtherPage(variant());
    EXPECT_EQ(graph::getActivePage(), ega() ? 0 : graph::getVisualPage());
}

TEST_P(Pages, OverlayGivesBackTheCoveredScreenOnItsPage) {
    // The covered screen is on page 1 (EGA/VGA) or the one page.
    screens::drawOnOtherPage(variant());
    stripes();
    // The stripes must be on the visible page before the overlay opens, because shown() reads only
    // that page.
    screens::showDrawnPage(variant());
    const int coveredPage = graph::getVisualPage();
    std::vector<uint8_t> covered = shown();

    screens::Overlay overlay = screens::openOverlay(variant());
    graph::setFillStyle(graph::SolidFill, 0);
    // On the one-page cards this wipes the covered pixels themselves, so the final comparison
    // holds only if closeOverlay puts them back.
    graph::bar(0, 0, 639, 199);
    graph::setColor(3);
    graph::rectangle(20, 20, 300, 150);
    screens::showDrawnPage(variant());
    // Without this check the test would also pass if the overlay never became visible.
    EXPECT_NE(shown(), covered);
    screens::closeOverlay(overlay);

    EXPECT_EQ(shown(), covered);
    EXPECT_EQ(graph::getVisualPage(), coveredPage);
    EXPECT_EQ(graph::getActivePage(), coveredPage) << "drawing goes on on the covered screen";
    if (ega()) {
        EXPECT_EQ(gameState.activePage, coveredPage);
    }
}

TEST_P(Pages, SavedScreenReturnsToItsOwnPage) {
    stripes();
    std::vector<uint8_t> stripesShown = shown();
    screens::SavedScreen saved = screens::saveScreen();
    const int drawnOn = graph::getActivePage();
    // Drawn over, on EGA/VGA from the other page first, then on this one.
    screens::drawOnOtherPage(variant());
    screens::showDrawnPage(variant());
    // On EGA/VGA the drawing page has gone 0, 1 and back to 0, while page 1 stays visible. The
    // clear below therefore hits the saved page.
    screens::drawOnOtherPage(variant());
    graph::clearViewPort();
    const int lastPage = graph::getActivePage();
    screens::restoreScreen(saved);
    EXPECT_EQ(graph::getActivePage(), lastPage) << "the page drawn on stays";
    // Read by page number and not through shown(), since on EGA/VGA the restored page is not the
    // visible one here.
    const uint8_t* p = graph::pagePixels(drawnOn);
    EXPECT_EQ(std::vector<uint8_t>(p, p + stripesShown.size()), stripesShown);
}

TEST_P(Pages, SavedAreaPutsBackItsRectangleOnly) {
    stripes();
    // Both corners belong to the area: (299,149) is restored, (300,149) is not.
    screens::SavedScreen saved = screens::saveArea(100, 50, 299, 149);
    graph::setFillStyle(graph::SolidFill, 0);
    graph::bar(0, 0, 639, 199);
    screens::restoreScreen(saved);
    // Inside the rectangle the stripes (colour 1 + y % 2; set bits on the two-colour cards),
    // outside it the cleared screen.
    auto stripe = [&](int y) { return ega() ? 1 + y % 2 : 1; };
    struct Probe {
        int x, y;
        bool inside;
    };
    // Two opposite corners and an inner point, then one point just beyond the left, right, bottom
    // and top edges.
    const Probe probes[] = {
        {100, 50, true},   {299, 149, true},  {200, 51, true},  {99, 50, false},
        {300, 149, false}, {200, 150, false}, {200, 49, false},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(graph::getPixel(p.x, p.y), p.inside ? stripe(p.y) : 0) << p.x << "," << p.y;
    }
}

TEST_P(Pages, RefusalIsTheBellOrAShortBeep) {
    const uint32_t lengths[] = {15, 25};
    for (uint32_t ms : lengths) {
        // The rig collects tones, so one left from the 15 ms round would make the count 2 in the
        // 25 ms round.
        keyrig::rig.tones.clear();
        screens::refusalSignal(variant(), ms);
        if (ega()) {
            EXPECT_EQ(keyrig::bells(), 1) << ms;
        } else {
            ASSERT_EQ(keyrig::rig.tones.size(), 1u) << ms;
            // Two different lengths show that the caller's value is passed on and not a fixed one.
            EXPECT_EQ(keyrig::rig.tones[0], (std::pair<uint32_t, uint32_t>(4200, ms)));
        }
    }
}

// Gives names such as Layouts/Pages.SavedAreaPutsBackItsRectangleOnly/Cga, so a failure tells
// which card it belongs to.
INSTANTIATE_TEST_SUITE_P(Layouts, Pages, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
