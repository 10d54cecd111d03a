// The browser backend's pure parts: key events to PC keys (German and US layouts), and the sound
// card's pieces rendered into sample buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/web/web_audio.h"
#include "platform/backend/web/web_keys.h"

namespace {

using namespace webkeys;

// Each row feeds one key event to translate and compares the outcome. The scan code follows the
// physical place and the character follows the layout: a German z typed on KeyY gives 'z' with
// scan 21, the place's code.
TEST(WebKeys, PlacesGiveScanCodesLayoutsGiveCharacters) {
    struct Case {
        const char* what;
        const char* code;
        uint32_t typed;  // KeyboardEvent.key's character, 0 for a named key
        int mods;
        // Whether translate reports a key at all; when false, ch and scan of the row are not
        // compared.
        bool key;
        // The character as a CP437 byte, so U+00F6 becomes 148; 0 marks keys known by their scan
        // code alone.
        uint8_t ch;
        uint8_t scan;
    };
    // Modifiers can change either half: F1 has scan 59, 84, 94 or 104 for plain, Shift, Ctrl and
    // Alt, while Ctrl+C keeps scan 46 and turns its character into 3. With AltGr held, the Ctrl
    // and Alt reported beside it must not do this, or '@' would be lost.
    const Case cases[] = {
        {"letter", "KeyA", 'a', 0, true, 'a', 30},
        {"capital", "KeyA", 'A', Shift, true, 'A', 30},
        {"German z on the US y place", "KeyY", 'z', 0, true, 'z', 21},
        {"German y on the US z place", "KeyZ", 'y', 0, true, 'y', 44},
        {"German \xc3\xb6", "Semicolon", 0xF6, 0, true, 148, 39},
        {"German \xc3\xa4", "Quote", 0xE4, 0, true, 132, 40},
        {"German \xc3\x84", "Quote", 0xC4, Shift, true, 142, 40},
        {"German \xc3\xbc", "BracketLeft", 0xFC, 0, true, 129, 26},
        {"German \xc3\x9f", "Minus", 0xDF, 0, true, 225, 12},
        {"US @ on 2", "Digit2", '@', Shift, true, '@', 3},
        {"German @ with AltGr (as Ctrl+Alt)", "KeyQ", '@', AltGr | Ctrl | Alt, true, '@', 16},
        {"digit", "Digit1", '1', 0, true, '1', 2},
        {"space", "Space", ' ', 0, true, ' ', 57},
        {"F1", "F1", 0, 0, true, 0, 59},
        {"F10", "F10", 0, 0, true, 0, 68},
        {"Shift+F1", "F1", 0, Shift, true, 0, 84},
        {"Ctrl+F1", "F1", 0, Ctrl, true, 0, 94},
        {"Alt+F1", "F1", 0, Alt, true, 0, 104},
        {"Enter", "Enter", 0, 0, true, 13, 28},
        {"keypad Enter", "NumpadEnter", 0, 0, true, 13, 28},
        {"Esc", "Escape", 0, 0, true, 27, 1},
        {"Backspace", "Backspace", 0, 0, true, 8, 14},
        {"Tab", "Tab", 0, 0, true, 9, 15},
        {"Shift+Tab", "Tab", 0, Shift, true, 0, 15},
        {"Ctrl+C", "KeyC", 'c', Ctrl, true, 3, 46},
        {"Alt+X", "KeyX", 'x', Alt, true, 0, 45},
        {"cursor up", "ArrowUp", 0, 0, true, 0, 72},
        {"Page Down", "PageDown", 0, 0, true, 0, 81},
        {"Delete", "Delete", 0, 0, true, 0, 83},
        {"keypad 8 without NumLock", "Numpad8", 0, 0, true, 0, 72},
        {"keypad 7 with NumLock", "Numpad7", '7', NumLock, true, '7', 71},
        {"keypad minus", "NumpadSubtract", '-', NumLock, true, '-', 74},
        {"a place the PC lacks: the character's key", "", 'a', 0, true, 'a', 30},
        {"a modifier alone", "ShiftLeft", 0, Shift, false, 0, 0},
        {"a dead key", "Equal", 0, 0, false, 0, 0},
        {"a character CP437 lacks", "KeyE", 0x20AC, AltGr, false, 0, 0},
        {"Ctrl with a digit", "Digit1", '1', Ctrl, false, 0, 0},
    };
    for (const Case& c : cases) {
        keyboard::Key key{};
        EXPECT_EQ(translate(c.code, c.typed, c.mods, key), c.key) << c.what;
        if (c.key) {
            EXPECT_EQ(key.ch, c.ch) << c.what;
            EXPECT_EQ(key.scan, c.scan) << c.what;
        }
    }
}

// Counts sign changes between neighbouring samples in [from, to); `to` must not exceed the
// buffer's size. Pairs containing an exact zero are skipped, so silence counts nothing: 0.5, -0.5,
// 0.5 gives 2, but 0.5, 0, -0.5 gives 0.
int signChanges(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((s[i - 1] > 0) != (s[i] > 0) && s[i] != 0 && s[i - 1] != 0) {
            ++n;
        }
    }
    return n;
}

// A voice sounds from its note's start, at the note's pitch, and a piece ends when its last
// note has faded.
TEST(WebAudio, PiecesRenderTheirNotesAtTheirTimesAndPitches) {
    cms::Piece piece;
    piece.stepMs = 100;
    piece.voices = {cms::Voice{}, cms::Voice{cms::Noise, 15, 0, 0, 15, 0}};
    // Starts and lengths are in steps of 100 ms, so the first note covers 200 to 700 ms and the
    // second 400 to 600 ms.
    piece.notes = {{2, 5, 0, 69}, {4, 2, 1, 60}};  // A4 from 200 ms for 500 ms; noise at 400 ms
    const int rate = 8000;
    std::vector<float> s;
    webaudio::renderPiece(piece, rate, s);
    // An assertion that stops the test, because the loops below index the buffer without checking
    // its length.
    ASSERT_EQ(s.size(), static_cast<size_t>(cms::durationMs(piece) * rate / 1000));
    for (size_t i = 0; i < static_cast<size_t>(rate / 5); ++i) {
        ASSERT_EQ(s[i], 0.0f) << "sound before the first note, sample " << i;
    }
    // 200..400 ms: the square wave alone, 440 Hz: about 176 sign changes in 0.2 s.
    int changes = signChanges(s, rate / 5, 2 * rate / 5);
    // Two changes per period: 2 x 440 x 0.2 = 176. The margin allows for the window's edges
    // cutting a period.
    EXPECT_NEAR(changes, 176, 4);
    double peak = 0;
    // Samples 3200 to 4799, the 400 to 600 ms in which both notes are held.
    for (size_t i = 2 * rate / 5; i < 6 * rate / 10; ++i) {
        peak = std::max(peak, std::fabs(static_cast<double>(s[i])));
    }
    EXPECT_GT(peak, 0.1) << "both voices together from 400 ms";
}

}  // namespace
