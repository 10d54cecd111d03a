// Services of the graphic screens: beeps and the sound switch, keys, centred text, strips, credits.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/screens.h"
#include "tests/support/glyphs.h"
#include "tests/support/keyrig.h"
#include "trading/trading.h"

namespace {

// gameState is global and outlives a test. Tests here leave the sound off or page 1 active, so
// SetUp puts both back before each one.
class Helpers : public ::testing::Test {
  protected:
    void SetUp() override {
        keyrig::start();
        gameState.soundOn = true;
        gameState.activePage = 0;
        graph::initGraph(graph::EgaVgaCard, 0);
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
};

TEST_F(Helpers, BeepObeysTheSoundSwitchWithoutASilentDelay) {
    screens::beep(3600, 40);
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run on an
    // empty one.
    ASSERT_EQ(keyrig::rig.tones.size(), 1u);
    EXPECT_EQ(keyrig::rig.tones[0], (std::pair<uint32_t, uint32_t>(3600, 40)));
    gameState.soundOn = false;
    // Taken after the audible beep, so that only the muted call is measured: it may neither add a
    // tone nor pass time.
    uint32_t before = pcclock::millis();
    screens::beep(3600, 40);
    EXPECT_EQ(pcclock::millis(), before);
    EXPECT_EQ(keyrig::rig.tones.size(), 1u);
}

TEST_F(Helpers, CtrlF1TogglesSoundAndIsReturned) {
    // A special key arrives as character 0 plus its scan code. Two presses take the switch from on
    // to off and back.
    keyrig::push({{0, keyboard::ScanCtrlF1}, {0, keyboard::ScanCtrlF1}});
    screens::KeyScan k = screens::readKeyScan();
    EXPECT_EQ(k.scan, keyboard::ScanCtrlF1);
    EXPECT_FALSE(gameState.soundOn);
    screens::readKeyScan();
    EXPECT_TRUE(gameState.soundOn);
    // waitForReturnKey goes through the same reading: a Ctrl+F1 before Return still toggles.
    keyrig::push({{0, keyboard::ScanCtrlF1}, {13, keyboard::ScanReturn}});
    screens::waitForReturnKey();
    EXPECT_FALSE(gameState.soundOn);
}

TEST_F(Helpers, CenterTextStartsLeftOfTheScreenForLongTexts) {
    graph::setColor(15);
    screens::centerText("KURS", 50);
    // Four characters of 8 pixels are 32 wide, so x = (640 - 32) / 2 = 304.
    EXPECT_EQ(glyphs::readText(0, 304, 50, 4), "KURS");
    // 82 characters: x = (640 - 656) / 2 = -8, so the first character is cut off entirely.
    std::string longText = "A" + std::string(80, 'x') + "Z";
    screens::centerText(longText, 100);
    // The 80 x's fill columns 0 to 639 exactly, and the Z would start at 640, past the right edge.
    EXPECT_EQ(glyphs::readText(0, 0, 100, 80), std::string(80, 'x'));
}

TEST_F(Helpers, StripsDrawTheirFrameAndHeading) {
    // Colour 2 marks pixels the strip has not touched; it differs from both the frame and the
    // black inside.
    graph::setFillStyle(graph::SolidFill, 2);
    graph::bar(0, 0, 639, 199);
    screens::redMessageStrip();
    EXPECT_EQ(graph::getColor(), 4);
    EXPECT_EQ(graph::getPixel(0, 0), 4);
    EXPECT_EQ(graph::getPixel(1, 1), 4);
    // Pixels 0 and 1 belong to the frame, so it is two thick and the inside starts at 2.
    EXPECT_EQ(graph::getPixel(2, 2), 0);
    EXPECT_EQ(graph::getPixel(639, 35), 4);
    // Row 35 is the last of the strip; row 36 must keep the background.
    EXPECT_EQ(graph::getPixel(100, 36), 2);
    EXPECT_EQ(glyphs::readText(0, 204, 3, 29), "S Y S T E M  -  M E S S A G E");
    screens::blueMessageStrip();
    EXPECT_EQ(graph::getPixel(0, 0), 1);
}

TEST_F(Helpers, ScrolledStripMovesThePictureDownEachTime) {
    // A marker row at y 50 moves to 82, then to 114.
    graph::setColor(14);
    graph::line(0, 50, 639, 50);
    screens::redMessageStripScrolled(true);
    EXPECT_EQ(graph::getPixel(300, 82), 14);
    EXPECT_NE(graph::getPixel(300, 50), 14);
    screens::redMessageStripScrolled(true);
    EXPECT_EQ(graph::getPixel(300, 114), 14);
    // Without scrolling the strip is redrawn in place, so the marker stays at 50 + 2 * 32 = 114.
    screens::redMessageStripScrolled(false);
    EXPECT_EQ(graph::getPixel(300, 114), 14);
}

TEST_F(Helpers, SystemStripOfTheLayout) {
    // The layout decides the strip (drawn here on the EGA card, whose colours tell them apart).
    struct Case {
        GraphicsVariant variant;
        bool scroll;
        int frame;
        int markerY;  // where the marker row drawn at y 50 is afterwards
    };
    // Only the EGA layout with scroll set moves the picture, 50 + 32 = 82; the other layout
    // ignores the flag.
    const Case cases[] = {
        {GraphicsVariant::EgaVga, true, 4, 82},
        {GraphicsVariant::EgaVga, false, 4, 50},
        {GraphicsVariant::CgaHercules, true, 1, 50},
        {GraphicsVariant::CgaHercules, false, 1, 50},
    };
    for (const Case& c : cases) {
        // Otherwise the frame or marker of the previous case could satisfy the checks of this one.
        graph::clearDevice();
        graph::setColor(14);
        graph::line(0, 50, 639, 50);
        screens::systemMessageStrip(c.variant, c.scroll);
        EXPECT_EQ(graph::getPixel(0, 0), c.frame) << c.scroll;
        EXPECT_EQ(graph::getPixel(300, c.markerY), 14) << c.frame << " " << c.scroll;
    }
}

TEST_F(Helpers, CreditsToggleThePageOnEgaAndUseColourOneOnCga) {
    trading::showCredits(GraphicsVariant::EgaVga);
    EXPECT_EQ(gameState.activePage, 1);
    EXPECT_EQ(graph::getVisualPage(), 1);
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // would count as one.
    EXPECT_EQ(glyphs::readText(1, 320 - 8 * 16 / 2, 190, 16),
              "Zur\x81"
              "ck mit ENTER");
    graph::closeGraph();
    graph::initGraph(graph::CgaCard, 4);
    trading::showCredits(GraphicsVariant::CgaHercules);
    EXPECT_EQ(glyphs::readText(0, 320 - 8 * 19 / 2, 32, 19), "K U R S W I R B E L");
}

}  // namespace
