// Key scripts: texts with their scan codes, key names, waits, shots, comments, errors.
#include <gtest/gtest.h>

#include "platform/backend/headless/keyscript.h"
#include "platform/keymap.h"

namespace {

using keyscript::TokenKind;

// The string is seven bytes of UTF-8 but five characters, and parse gives one Key token for each
// character, which is why the size is checked before the loop indexes t[0] to t[4].
TEST(KeyScript, TextTypesCharactersWithTheirKeys) {
    std::vector<keyscript::Token> t;
    std::string error;
    // Umlauts on their German keys, digits on the main row.
    ASSERT_TRUE(keyscript::parse("\"Aä 1ß\"", t, error)) << error;
    ASSERT_EQ(t.size(), 5u);
    struct Expect {
        uint8_t ch, scan;
    };
    // The ch column holds CP437 codes, not UTF-8 bytes: ä is 132 and ß is 225. The scan column is
    // the position of the key, so the blank has one too, 57.
    const Expect want[] = {{'A', 30}, {132, 40}, {' ', 57}, {'1', 2}, {225, 12}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t[i].kind, TokenKind::Key);
        EXPECT_EQ(t[i].key.ch, want[i].ch) << i;
        EXPECT_EQ(t[i].key.scan, want[i].scan) << i;
    }
}

TEST(KeyScript, KeyNamesGiveTheirCodes) {
    struct Case {
        const char* name;
        uint8_t ch, scan;
    };
    // Keys without a character deliver ch 0 and are told apart by scan alone. A modifier shifts
    // the function keys to another block: F1 is 59, Shift+F1 84 and Ctrl+F1 94. Pad1 has the
    // character of the main row's 1 but scan 79 instead of 2.
    const Case cases[] = {
        {"Esc", 27, 1},      {"Enter", 13, 28},  {"F1", 0, 59},       {"F10", 0, 68},
        {"Shift+F1", 0, 84}, {"Ctrl+F1", 0, 94}, {"Alt+F10", 0, 113}, {"Up", 0, 72},
        {"PgDn", 0, 81},     {"Del", 0, 83},     {"Alt+X", 0, 45},    {"Ctrl+A", 1, 30},
        {"Pad1", '1', 79},   {"Pad7", '7', 71},  {"Quote", '"', 40},  {"Backspace", 8, 14},
    };
    for (const Case& c : cases) {
        keyboard::Key k{};
        ASSERT_TRUE(keymap::keyForName(c.name, k)) << c.name;
        EXPECT_EQ(k.ch, c.ch) << c.name;
        EXPECT_EQ(k.scan, c.scan) << c.name;
    }
    keyboard::Key k{};
    EXPECT_FALSE(keymap::keyForName("F11", k));
    EXPECT_FALSE(keymap::keyForName("Shift+A", k));
    // Long numbers are no function key, however they would wrap.
    for (const char* name :
         {"F4294967297", "Shift+F99999999999", "Ctrl+F010", "Alt+F4294967306", "F0", "F"}) {
        // 4294967297 is 2^32 + 1 and would wrap to F1 in 32 bits, 4294967306 would wrap to F10.
        // Ctrl+F010 is refused for its leading zero, F0 for its range and F for having no number.
        EXPECT_FALSE(keymap::keyForName(name, k)) << name;
    }
}

// The scan codes the programs compare by name are the ones the keys deliver.
TEST(KeyScript, NamedScanCodesAreTheKeysCodes) {
    struct Case {
        const char* key;
        keyboard::Scan scan;
    };
    const Case cases[] = {
        {"a", keyboard::ScanA},       {"b", keyboard::ScanB},
        {"c", keyboard::ScanC},       {"d", keyboard::ScanD},
        {"e", keyboard::ScanE},       {"f", keyboard::ScanF},
        {"g", keyboard::ScanG},       {"h", keyboard::ScanH},
        {"i", keyboard::ScanI},       {"p", keyboard::ScanP},
        {"1", keyboard::Scan1},       {"0", keyboard::Scan0},
        {"F6", keyboard::ScanF6},     {"F7", keyboard::ScanF7},
        {"F8", keyboard::ScanF8},     {"Shift+F10", keyboard::ScanShiftF10},
        {"Home", keyboard::ScanHome}, {"Ins", keyboard::ScanIns},
    };
    for (const Case& c : cases) {
        keyboard::Key k{};
        // One-character names are looked up as typed characters, longer ones as key names. Reading
        // c.key[1] needs a name of at least one character, since it may be the terminator but not
        // beyond it.
        if (c.key[1] == '\0') {
            k = keymap::keyForChar(static_cast<uint8_t>(c.key[0]));
        } else {
            ASSERT_TRUE(keymap::keyForName(c.key, k)) << c.key;
        }
        EXPECT_EQ(k.scan, c.scan) << c.key;
    }
}

TEST(KeyScript, WaitsShotsDisksAndComments) {
    std::vector<keyscript::Token> t;
    std::string error;
    ASSERT_TRUE(
        keyscript::parse("# start\nwait:1500 shot:menu-1 # the menu\n disk:a Esc", t, error))
        << error;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].kind, TokenKind::Wait);
    EXPECT_EQ(t[0].waitMs, 1500u);
    EXPECT_EQ(t[0].line, 2);
    EXPECT_EQ(t[1].kind, TokenKind::Shot);
    EXPECT_EQ(t[1].name, "menu-1");
    EXPECT_EQ(t[2].kind, TokenKind::Disk);
    EXPECT_EQ(t[2].drive, 'A');
    EXPECT_EQ(t[3].line, 3);
}

TEST(KeyScript, CloseAndTheSignalsThatCountAsOne) {
    std::vector<keyscript::Token> t;
    std::string error;
    ASSERT_TRUE(keyscript::parse("close signal:TERM\nsignal:HUP signal:INT", t, error)) << error;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].kind, TokenKind::Close);
    const char* const names[] = {"TERM", "HUP", "INT"};
    // Token 0 is the close, so the signals sit one place further on, in the order of the script.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i + 1].kind, TokenKind::Signal);
        EXPECT_EQ(t[i + 1].name, names[i]);
    }
    EXPECT_EQ(t[3].line, 2);
}

TEST(KeyScript, BadTokensNameTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"Esc\nEnterr", "line 2: unknown key 'Enterr'"},
        {"Esc\n\nF4294967297", "line 3: unknown key 'F4294967297'"},
        {"wait:12a", "line 1: bad wait 'wait:12a'"},
        {"\"open text", "line 1: text without its closing quote"},
        {"shot:../x", "line 1: bad shot name 'shot:../x'"},
        {"\"€\"", "line 1: a character the PC cannot type"},
        {"signal:KILL", "line 1: bad signal 'signal:KILL' (signal:TERM, signal:HUP or signal:INT)"},
        {"Esc signal:", "line 1: bad signal 'signal:' (signal:TERM, signal:HUP or signal:INT)"},
    };
    // Vector and error text are new for each case, so a message left by the case before cannot
    // satisfy the comparison. The whole message is compared, so a change of wording in the parser
    // must be repeated in this table.
    for (const Case& c : cases) {
        std::vector<keyscript::Token> t;
        std::string error;
        EXPECT_FALSE(keyscript::parse(c.script, t, error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
