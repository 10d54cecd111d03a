// Scan codes of the PC XT keyboard for characters and named keys.
#include "platform/keymap.h"

#include <cstring>

namespace keymap {

namespace {

// Main block of the US layout: unshifted and shifted characters per scan code.
struct KeyChars {
    uint8_t scan;
    char plain;
    char shifted;
};

// Searched from the top by letterScan() and keyForChar(). Letters must keep their capital in the
// shifted column, because letterScan() compares only that one.
const KeyChars kMainBlock[] = {
    {2, '1', '!'},  {3, '2', '@'},   {4, '3', '#'},  {5, '4', '$'},  {6, '5', '%'},
    {7, '6', '^'},  {8, '7', '&'},   {9, '8', '*'},  {10, '9', '('}, {11, '0', ')'},
    {12, '-', '_'}, {13, '=', '+'},  {16, 'q', 'Q'}, {17, 'w', 'W'}, {18, 'e', 'E'},
    {19, 'r', 'R'}, {20, 't', 'T'},  {21, 'y', 'Y'}, {22, 'u', 'U'}, {23, 'i', 'I'},
    {24, 'o', 'O'}, {25, 'p', 'P'},  {26, '[', '{'}, {27, ']', '}'}, {30, 'a', 'A'},
    {31, 's', 'S'}, {32, 'd', 'D'},  {33, 'f', 'F'}, {34, 'g', 'G'}, {35, 'h', 'H'},
    {36, 'j', 'J'}, {37, 'k', 'K'},  {38, 'l', 'L'}, {39, ';', ':'}, {40, '\'', '"'},
    {41, '`', '~'}, {43, '\\', '|'}, {44, 'z', 'Z'}, {45, 'x', 'X'}, {46, 'c', 'C'},
    {47, 'v', 'V'}, {48, 'b', 'B'},  {49, 'n', 'N'}, {50, 'm', 'M'}, {51, ',', '<'},
    {52, '.', '>'}, {53, '/', '?'},  {57, ' ', ' '},
};

// Umlauts and sharp s in CP437 on the keys of a German keyboard.
struct GermanKey {
    uint8_t cp437;
    uint8_t scan;
};
// These scan codes also belong to US keys: 26 is '[' in the main block and ü here. The character
// tells the two apart, and both cases of an umlaut share one key.
const GermanKey kGerman[] = {
    {132, 40}, {142, 40},  // ä Ä
    {148, 39}, {153, 39},  // ö Ö
    {129, 26}, {154, 26},  // ü Ü
    {225, 12},             // ß
};

struct NamedKey {
    const char* name;
    uint8_t ch;
    uint8_t scan;
};
// Names match exactly, including case. Keys that type nothing carry character 0 and are known by
// their scan code alone.
const NamedKey kNamed[] = {
    {"Esc", 27, 1},    {"Enter", 13, 28},  {"Backspace", 8, 14}, {"Tab", 9, 15},
    {"Space", 32, 57}, {"Quote", '"', 40}, {"Home", 0, 71},      {"Up", 0, 72},
    {"PgUp", 0, 73},   {"Left", 0, 75},    {"Right", 0, 77},     {"End", 0, 79},
    {"Down", 0, 80},   {"PgDn", 0, 81},    {"Ins", 0, 82},       {"Del", 0, 83},
};

// Keypad digits with NumLock on: the digit's character with the keypad key's scan code.
const uint8_t kPadScan[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

// Reads "F1" to "F10" and nothing after it. `n` is meaningful only when the result is true, since
// a refused text may leave a partial number in it.
bool functionNumber(const char* s, int& n) {
    if (s[0] != 'F') {
        return false;
    }
    // At most two digits: F1..F10; anything longer is no key (and cannot overflow n).
    n = 0;
    int digits = 0;
    for (const char* p = s + 1; *p != 0; ++p) {
        // The digit count is raised only for real digits. In "F123" the third digit ends the scan
        // before it is added to n.
        if (*p < '0' || *p > '9' || ++digits > 2) {
            return false;
        }
        n = n * 10 + (*p - '0');
    }
    // Refuses a bare "F", "F0" and two-digit numbers above 10 such as "F12".
    return digits > 0 && n >= 1 && n <= 10;
}

}  // namespace

uint8_t letterScan(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 32);
    }
    for (const KeyChars& k : kMainBlock) {
        // The range test keeps symbols out: '!' is in the shifted column too, but it is not a
        // letter and must give 0.
        if (k.shifted == letter && letter >= 'A' && letter <= 'Z') {
            return k.scan;
        }
    }
    return 0;
}

// Looks in the US block first, then among the German keys, then at the two control characters. The
// character is passed on unchanged, so 'a' and 'A' both give scan 30 and differ only in `ch`.
keyboard::Key keyForChar(uint8_t ch) {
    for (const KeyChars& k : kMainBlock) {
        // The casts make both sides unsigned, so the comparison does not depend on whether char is
        // signed.
        if (static_cast<uint8_t>(k.plain) == ch || static_cast<uint8_t>(k.shifted) == ch) {
            return keyboard::Key{ch, k.scan};
        }
    }
    for (const GermanKey& g : kGerman) {
        if (g.cp437 == ch) {
            return keyboard::Key{ch, g.scan};
        }
    }
    if (ch == 13) {
        return keyboard::Key{13, 28};
    }
    if (ch == 27) {
        return keyboard::Key{27, 1};
    }
    // No key found: the character is kept and scan 0 tells the caller so.
    return keyboard::Key{ch, 0};
}

// Tries plain names, function keys, modifier combinations and keypad digits in turn. `key` is
// written only on success.
bool keyForName(const std::string& name, keyboard::Key& key) {
    for (const NamedKey& k : kNamed) {
        if (name == k.name) {
            key = keyboard::Key{k.ch, k.scan};
            return true;
        }
    }
    int n = 0;
    const char* s = name.c_str();
    if (functionNumber(s, n)) {
        // F1 to F10 lie in a row from scan 59: F1 is 58 + 1, F10 is 68.
        key = keyboard::Key{0, static_cast<uint8_t>(58 + n)};
        return true;
    }
    struct Prefix {
        const char* text;
        uint8_t fBase;  // scan of modifier+F1
    };
    // Each modifier has its own run of ten scan codes for F1 to F10, which is why Shift+F10 is 93
    // and Ctrl+F1 follows with 94.
    const Prefix prefixes[] = {{"Shift+", 84}, {"Ctrl+", 94}, {"Alt+", 104}};
    for (const Prefix& p : prefixes) {
        size_t len = std::strlen(p.text);
        if (name.compare(0, len, p.text) != 0) {
            continue;
        }
        const char* rest = s + len;
        if (functionNumber(rest, n)) {
            // F1 sits on the base itself, hence the minus one: Ctrl+F4 is 94 + 4 - 1 = 97.
            key = keyboard::Key{0, static_cast<uint8_t>(p.fBase + n - 1)};
            return true;
        }
        // Exactly one character after the prefix. Testing rest[0] first keeps rest[1] inside the
        // string when the name is just "Ctrl+".
        if (rest[0] != 0 && rest[1] == 0) {
            uint8_t scan = letterScan(rest[0]);
            // Only letters combine with Ctrl and Alt here, so "Alt+1" is unknown. Shift with a
            // letter is refused as well: a capital is a plain character and comes from
            // keyForChar().
            if (scan == 0 || p.fBase == 84) {
                return false;
            }
            char upper = static_cast<char>(rest[0] >= 'a' ? rest[0] - 32 : rest[0]);
            // Ctrl with a letter types a control character, counted from A = 1: Ctrl+C is 67 - 64
            // = 3 with scan 46. Alt types none, so Alt+X is character 0 with scan 45.
            key =
                keyboard::Key{p.fBase == 94 ? static_cast<uint8_t>(upper - 64) : uint8_t{0}, scan};
            return true;
        }
        // A known prefix with an unusable rest is final; no later rule could match such a name.
        return false;
    }
    if (name.size() == 4 && name.compare(0, 3, "Pad") == 0 && name[3] >= '0' && name[3] <= '9') {
        int d = name[3] - '0';
        // Pad7 gives the character '7' with scan 71, the code of Home, while the 7 of the main
        // block has scan 8.
        key = keyboard::Key{static_cast<uint8_t>('0' + d), kPadScan[d]};
        return true;
    }
    return false;
}

}  // namespace keymap
