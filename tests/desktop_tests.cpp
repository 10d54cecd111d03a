// The player's desktop: recorded sessions written as key scripts, the keys the program sees,
// the window's size on the desktop and the 4:3 screenshot image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/headless/keyscript.h"
#include "platform/keyboard.h"
#include "platform/keymap.h"
#ifdef KW_HAVE_WINDOW
#include "platform/backend/sdl/desktop.h"
#endif

using keyscript::Token;
using keyscript::TokenKind;

namespace {

// Checks that a recorded session survives being written as a key script and parsed again, and that
// a recording holds just the keys the program looked at. The small helpers build the expected
// tokens by hand, and sameTokens compares them field by field with what the parser returned. The
// recording test feeds the keyboard queue and collects what a handler reports. The checks of
// window scale and screenshot are built only where KW_HAVE_WINDOW is defined.
Token key(uint8_t ch, uint8_t scan) {
    Token t;
    t.kind = TokenKind::Key;
    t.key = {ch, scan};
    return t;
}

// The keymap supplies the scan code that belongs to the character, so the token equals one the
// parser builds from quoted text. The cast keeps a code page character such as 81h from turning
// negative where char is signed.
Token typed(char c) {
    Token t;
    t.kind = TokenKind::Key;
    t.key = keymap::keyForChar(static_cast<uint8_t>(c));
    return t;
}

Token wait(unsigned ms) {
    Token t;
    t.kind = TokenKind::Wait;
    t.waitMs = ms;
    return t;
}

// A shot uses the name, a disk change the drive letter and a close neither; what is not given
// stays empty or zero.
Token other(TokenKind kind, const std::string& name = "", char drive = 0) {
    Token t;
    t.kind = kind;
    t.name = name;
    t.drive = drive;
    return t;
}

// Fields that a kind does not use are compared as well, so a parser that left something behind in
// them would be noticed. The size check first keeps the index inside both lists.
bool sameTokens(const std::vector<Token>& a, const std::vector<Token>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].key.ch != b[i].key.ch ||
            a[i].key.scan != b[i].key.scan || a[i].waitMs != b[i].waitMs ||
            a[i].name != b[i].name || a[i].drive != b[i].drive) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(RecordedScript, TextRunsKeyNamesAndWaits) {
    std::vector<Token> session = {wait(17033),
                                  typed('2'),
                                  wait(1500),
                                  typed('M'),
                                  typed('\x81'),
                                  typed('l'),
                                  wait(80),
                                  typed(' '),
                                  key(13, 28),
                                  wait(40),
                                  key('"', 40),
                                  key(0, 72),
                                  key('7', 71),
                                  key(0, 94),
                                  key(1, 30),
                                  key(0, 104 + 1),
                                  key(8, 14),
                                  key('1', 79),
                                  other(TokenKind::Shot, "kurswirbel-1"),
                                  wait(300),
                                  other(TokenKind::Disk, "", 'A'),
                                  key(27, 1),
                                  wait(2000),
                                  other(TokenKind::Close),
                                  wait(5),
                                  other(TokenKind::Signal, "HUP")};
    std::string script = keyscript::write(session);
    EXPECT_EQ(script,
              "wait:17033 \"2\" wait:1500 \"Mül\" wait:80 \" \" Enter\n"
              "wait:40 Quote Up Pad7 Ctrl+F1 Ctrl+A Alt+F2 Backspace Pad1 shot:kurswirbel-1\n"
              "wait:300 disk:A\nEsc\nwait:2000 close\nwait:5 signal:HUP\n");
    std::vector<Token> back;
    std::string error;
    ASSERT_TRUE(keyscript::parse(script, back, error)) << error;
    EXPECT_TRUE(sameTokens(back, session)) << script;
}

TEST(RecordedScript, AKeyWithoutANameIsKeptAsAComment) {
    // Shift+Tab has no name: the script says so instead of typing something else.
    std::string script = keyscript::write({typed('a'), key(0, 15), typed('b')});
    // The comment takes the rest of its line, so the next key has to start a new one; on the same
    // line \"b\" would be skipped by the parser.
    EXPECT_EQ(script, "\"a\" # a key without a name: character 0, scan code 15\n\"b\"\n");
    std::vector<Token> back;
    std::string error;
    ASSERT_TRUE(keyscript::parse(script, back, error)) << error;
    EXPECT_TRUE(sameTokens(back, {typed('a'), typed('b')}));
}

namespace {
// The handler is a plain function and can carry no state, so the keys are collected here. A test
// empties the list before it sets the handler.
std::vector<keyboard::Key> seen;
void onSeen(keyboard::Key k) {
    seen.push_back(k);
}
}  // namespace

TEST(RecordedScript, OnlyKeysTheProgramSawAreRecorded) {
    // What a replay must type: keys read or reported by keyPressed, once each, in order; keys
    // emptied by a flush before the program looked had no effect and are left out.
    backend::select(&headless::backend);
    keyboard::reset();
    seen.clear();
    keyboard::setSeenHandler(onSeen);
    keyboard::push({'a', 30});
    keyboard::push({'b', 48});
    // Looking twice and then reading must report the a once, not three times.
    EXPECT_TRUE(keyboard::keyPressed());
    EXPECT_TRUE(keyboard::keyPressed());
    EXPECT_EQ(keyboard::readKey().ch, 'a');
    keyboard::flush();  // b was never looked at
    // These two are read without a keyPressed before, so reading alone has to report a key too.
    keyboard::push({'c', 46});
    keyboard::push({'d', 32});
    EXPECT_EQ(keyboard::readKey().ch, 'c');
    EXPECT_EQ(keyboard::readKey().ch, 'd');
    // Without this, keys read in later tests would still be added to the list.
    keyboard::setSeenHandler(nullptr);
    std::string order;
    for (keyboard::Key k : seen) {
        order += static_cast<char>(k.ch);
    }
    EXPECT_EQ(order, "acd");
}

#ifdef KW_HAVE_WINDOW

TEST(WindowSize, LargestFourToThreeOrAWholeMultipleNearIt) {
    struct Case {
        int w, h, frameW, frameH, width, height;
    } cases[] = {
        // Laptop screens: no whole multiple above 640x480 fits, the largest 4:3 size does.
        {1366, 768, 0, 0, 1024, 768},
        {1366, 740, 0, 37, 936, 702},
        {1440, 900, 0, 0, 1200, 900},
        {1536, 864, 0, 0, 1152, 864},
        {1600, 900, 0, 0, 1200, 900},
        {1280, 800, 0, 0, 1064, 798},
        {1024, 768, 0, 0, 1024, 768},
        {800, 600, 0, 0, 800, 600},
        // A whole multiple at most an eighth lower than the largest size is taken instead.
        {1920, 1080, 0, 0, 1280, 960},
        {1920, 1040, 0, 37, 1280, 960},
        {1280, 1024, 0, 0, 1280, 960},
        {2560, 1440, 0, 0, 1920, 1440},
        {3840, 2160, 0, 0, 2560, 1920},
        {3840, 2120, 0, 40, 2560, 1920},
        {7680, 4320, 0, 0, 5120, 3840},
        // Further from it, the largest size again.
        {1920, 1200, 0, 0, 1600, 1200},
        {2560, 1400, 0, 0, 1864, 1398},
        {1280, 1024, 2, 30, 1276, 957},
        // Bounds: never below 320x240, never above 8 x 640x480.
        {640, 400, 0, 0, 532, 399},
        {200, 100, 0, 0, 320, 240},
        {15360, 8640, 0, 0, 5120, 3840},
    };
    for (const Case& c : cases) {
        sdlbackend::WindowSize size = sdlbackend::windowSize(c.w, c.h, c.frameW, c.frameH);
        EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h << " frame " << c.frameW << "x" << c.frameH;
        EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h << " frame " << c.frameW << "x" << c.frameH;
        EXPECT_EQ(size.width * 3, size.height * 4) << c.w << "x" << c.h;
    }
}

TEST(WindowScreenshot, FourToThreeWithSharpPixels) {
    // Both screen sizes become a 4:3 picture; a pixel covers whole output pixels where its
    // height allows it and only its neighbours' rows blend.
    for (int height : {200, 400}) {
        screen::Frame f;
        f.width = 640;
        f.height = height;
        f.rgb.assign(640 * height, 0x0000AA);
        // At height 200 the middle row 100 covers output rows 480 to 484.8, at height 400 row 200
        // covers 480 to 482.4.
        for (int x = 0; x < 640; ++x) {
            f.rgb[(height / 2) * 640 + x] = 0xFFFFFF;  // one white row in the middle
        }
        f.rgb[0] = 0xFF5555;  // one red pixel top left
        std::vector<uint32_t> img;
        int w = 0, h = 0;
        sdlbackend::aspectImage(f, img, w, h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 960);
        EXPECT_EQ(img[0], 0xFF5555u);
        EXPECT_EQ(img[1], 0xFF5555u) << "two pixels wide";
        // Across, each pixel is exactly two wide, so nothing blends sideways and the third output
        // pixel is pure background.
        EXPECT_EQ(img[2], 0x0000AAu);
        int white = 0;
        for (int y = 0; y < h; ++y) {
            // Only pure white counts: the row that shares its output line with the neighbour below
            // is a mixture and is left out, which gives 4 of 4.8 and 2 of 2.4.
            white += img[y * w + 640] == 0xFFFFFFu;
        }
        EXPECT_EQ(white, height == 200 ? 4 : 2) << "a row is 4.8 or 2.4 pixels high";
        EXPECT_EQ(img[(h - 1) * w + w - 1], 0x0000AAu);
    }
    // 348 rows become 1080, about 3.1 output rows each, so nearly every boundary falls inside an
    // output row. In a single colour any blending error would show, above all at the bottom edge.
    screen::Frame herc;
    herc.width = 720;
    herc.height = 348;
    herc.rgb.assign(720 * 348, 0xAAAAAA);
    std::vector<uint32_t> img;
    int w = 0, h = 0;
    sdlbackend::aspectImage(herc, img, w, h);
    EXPECT_EQ(w, 1440);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(img[1080 * 1440 - 1], 0xAAAAAAu) << "a flat screen stays flat to the last pixel";
}

#endif
