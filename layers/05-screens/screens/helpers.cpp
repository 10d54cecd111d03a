// Services of all graphic screens: keys by scan code, beeps, centred text, message strips.
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/textcon.h"
#include "screens/screens.h"

namespace screens {

// The sound toggle sits in this one reader, so it also works inside loops built on it: Ctrl+F1
// pressed during waitForReturnKey switches the sound and the wait goes on.
KeyScan readKeyScan() {
    keyboard::Key key = keyboard::readKey();
    if (key.scan == keyboard::ScanCtrlF1) {
        gameState.soundOn = !gameState.soundOn;
    }
    return KeyScan{key.ch, key.scan};
}

void waitForReturnKey() {
    while (readKeyScan().scan != keyboard::ScanReturn) {
    }
}

void flushKeyboard() {
    keyboard::flush();
}

void beep(uint32_t hz, uint32_t ms) {
    // Leaving before the delay means callers must not use beep as a timer: with the sound off it
    // takes no time.
    if (!gameState.soundOn) {
        return;
    }
    speaker::sound(hz);
    pcclock::delay(ms);
    speaker::noSound();
}

void bellText(const std::string& text) {
    if (gameState.soundOn) {
        textcon::write(text);
    }
}

void centerText(const std::string& text, int y) {
    // A character is 8 pixels wide. The 29-character strip heading takes 232 pixels and starts at
    // (640 - 232) / 2 = 204. More than 80 characters give a negative x.
    int x = (640 - 8 * static_cast<int>(text.size())) / 2;
    graph::outTextXY(x, y, text);
}

namespace {

void messageStrip(int colour) {
    graph::setFillStyle(graph::SolidFill, 0);
    // The black bar goes first, since it would wipe out the frames and the heading.
    graph::bar(0, 0, 639, 35);
    graph::setColor(colour);
    graph::rectangle(0, 0, 639, 35);
    graph::rectangle(1, 1, 638, 34);
    centerText("S Y S T E M  -  M E S S A G E", 3);
}

}  // namespace

void blueMessageStrip() {
    messageStrip(1);
}

void redMessageStrip() {
    messageStrip(4);
}

void redMessageStripScrolled(bool scroll) {
    if (scroll) {
        // Four character rows down: the picture moves 32 pixel rows under the strip.
        graph::biosScroll(false, 4, 0, 0, 24, 79, 0);
    }
    redMessageStrip();
}

void systemMessageStrip(GraphicsVariant variant, bool scroll) {
    if (variant == GraphicsVariant::EgaVga) {
        redMessageStripScrolled(scroll);
    } else {
        blueMessageStrip();
    }
}

void setCgaGamePalette() {
    graph::setPalette(0, 15);
    graph::setPalette(1, 0);
}

void setHerculesWindow() {
    // The window is 643 columns wide, so drawing columns 0 to 639 all fall inside it.
    graph::setViewPort(48, 0, 690, 200, true);
}

}  // namespace screens
