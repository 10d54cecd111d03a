// The game's drawing areas on every picture and the share labels of the trading floor.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/kwpic/paint.h"
#include "tools/kwpic/pictures.h"

namespace kwpic {

namespace {

// Lists, for a picture given by name, the rectangles the game draws into, each with its background
// rule and often a sample text at the place and in the colour the game uses. pictureAreas picks
// the list by name and passes the media pictures on to mediaAreas; coordinates and colours differ
// between the CGA and the other variant. The share texts are shared state, filled by loadShares.
// It has to run before pictureAreas is asked for KURS1 or KURS2, whose sample is the longest
// loaded name.
std::string labels[51];
// Both arrays are indexed by share number, 1 to 50; slot 0 is never filled.
std::string names[51];
bool sharesFound = false;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// Also drops the carriage return that the last field keeps when the file has CRLF line ends. A
// text of blanks only gives an empty string.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    size_t b = s.find_last_not_of(" \r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Background requirement (and sample) of a rectangle.
Area req(int x1, int y1, int x2, int y2, int bg, const std::string& what) {
    Area a{x1, y1, x2, y2, bg, 0, 0, x1, y1, "", 0, 0, 0, what};
    return a;
}

// A text field: sample lines at (x, y) in the game's colour, with a background rule.
Area field(int x1, int y1, int x2, int y2, int bg, unsigned avoid, int tx, int ty,
           const std::string& sample, int lines, int pitch, int colour, const std::string& what) {
    // Text starts at (tx, ty), which may lie inside the rectangle instead of at its corner. Where
    // the background is given as -1, the callers name in `avoid` the text's own colour, in which
    // the sample would vanish.
    Area a{x1, y1, x2, y2, bg, avoid, 0, tx, ty, paint::cp(sample), lines, pitch, colour, what};
    return a;
}

// Colour number to mask bit, so that several colours can be joined: bit(8) | bit(12) is 256 + 4096
// = 4352.
unsigned bit(int c) {
    return 1u << c;
}

// A further sample line inside an area whose rule is given by another entry.
Area line(int x, int y, const std::string& sample, int colour, const std::string& what) {
    std::string text = paint::cp(sample);
    // The rectangle follows from the text, 8 pixels to a character and 8 high: 15 characters at x
    // 10 end at 10 + 120 - 1 = 129. Background -1 and no avoided colours leave the rule to the
    // enclosing entry.
    Area a{x, y, x + 8 * int(text.size()) - 1, y + 7, -1, 0, 0, x, y, text, 1, 8, colour, what};
    return a;
}

// The longest full share name of the shares source (for the name fields).
std::string longestName() {
    // Compares lengths after paint::cp but returns the name as loaded, because field() applies
    // paint::cp itself. Among equally long names the first wins; before loadShares has run the
    // result is empty.
    std::string best;
    for (int i = 1; i <= 50; ++i) {
        if (paint::cp(fullName(i)).size() > paint::cp(best).size()) {
            best = fullName(i);
        }
    }
    return best;
}

// The widest player name the samples assume: ten characters, 80 pixels.
const std::string tenM = "MMMMMMMMMM";

// The name line at the foot of a media picture; x 6 to 85 is exactly the 80 pixels of ten
// characters.
void addMediaName(std::vector<Area>& v, bool cga) {
    v.push_back(field(6, 191, 85, 198, cga ? 1 : -1, cga ? 0 : bit(8) | bit(12), 6, 191, tenM, 1, 8,
                      cga ? 0 : 8, "player name"));
}

void addMenuMarkers(std::vector<Area>& v, bool cga) {
    // Two pairs of positions, a left and a right marker for each of two menu columns.
    const int xs[4] = {cga ? 170 : 166, cga ? 297 : 300, cga ? 330 : 326, cga ? 457 : 460};
    const char* marks[4] = {"-\x1a", "\x1b-", "-\x1a", "\x1b-"};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 4; ++i) {
            // req() describes a bare background, so the sample, its line count and colour are
            // added afterwards. The 16 pixels of width hold the two characters of a mark.
            Area a = req(xs[i], 154 + 9 * r, xs[i] + 15, 161 + 9 * r, cga ? 1 : 15, "menu marker");
            a.sample = marks[i];
            a.lines = 1;
            a.colour = cga ? 0 : 13;
            v.push_back(a);
        }
    }
}

void addStock(std::vector<Area>& v, bool cga) {
    int lattice = cga ? 1 : 11;
    int fieldBg = cga ? 1 : 3;
    // 17 lines, 9 pixels apart, bound the 16 rows; each row keeps the 8 pixels between two lines
    // for its text.
    for (int r = 0; r <= 16; ++r) {
        v.push_back(req(1, 9 * r, 638, 9 * r, lattice, "grid cursor line"));
    }
    for (int x : {1, 2, 160, 161, 319, 320, 478, 479, 637, 638}) {
        v.push_back(req(x, 0, x, 144, lattice, "grid cursor line"));
    }
    // Rows without a value: the sector headings and cells 59 and 62.
    const int edges[4] = {106, 266, 426, 585};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 16; ++r) {
            // Cells count down each column and then on to the next: row 0 of column 1 is cell 17,
            // row 15 of column 3 is cell 64. Ten of the 64 are skipped, which leaves 54 value
            // fields.
            int cell = r + 16 * c + 1;
            bool none = cell == 1 || cell == 9 || cell == 15 || cell == 21 || cell == 26 ||
                        cell == 31 || cell == 36 || cell == 41 || cell == 59 || cell == 62;
            if (none) {
                continue;
            }
            // Each sample has six characters, the full 48 pixels of the field.
            const char* sample = cell == 61 ? "100.00" : cell == 64 ? " 1.700" : "   799";
            v.push_back(field(edges[c], 9 * r + 1, edges[c] + 47, 9 * r + 8, fieldBg, 0, edges[c],
                              9 * r + 1, sample, 1, 9, cga ? 0 : 0, "value field"));
        }
    }
    // The four pixels between the last column's field, which ends at 585 + 47 = 632, and the grid
    // line at 637, in the rows of cells 61 and 64.
    v.push_back(req(633, 9 * 12 + 1, 636, 9 * 12 + 8, fieldBg, "holdings overflow"));
    v.push_back(req(633, 9 * 15 + 1, 636, 9 * 15 + 8, fieldBg, "holdings overflow"));
    addMenuMarkers(v, cga);
    for (int x : {120, 530}) {
        v.push_back(
            field(x, 154, x + 20, 161, fieldBg, 0, x, 154, "10", 1, 8, cga ? 0 : 14, "countdown"));
    }
    v.push_back(field(249, 191, 635, 198, fieldBg, 0, 270, 191,
                      cga ? "Spieler: MMMMMMMMMM          Ende <ESC> "
                          : "Spieler: MMMMMMMMMM         Ende mit <ESC>   ",
                      1, 8, cga ? 0 : 4, "message bar"));
    // The sample's 19 characters fill x 1 to 152 completely, so a longer mood would leave the
    // field.
    v.push_back(field(1, 191, 152, 198, cga ? 1 : -1, cga ? 0 : bit(14), 1, 191,
                      " INDEX: abbröckelnd", 1, 8, cga ? 0 : 14, "index and mood"));
}

void addInfothek(std::vector<Area>& v, bool cga) {
    v.push_back(req(40, 30, 600, 60, 0, "refusal area (blanked with 0)"));
    addMenuMarkers(v, cga);
    // This one entry holds the background rule for all three text lines, y 101 to 128; the two
    // line() entries below add only their samples.
    v.push_back(field(167, 101, 414, 128, cga ? 0 : -1, cga ? 0 : bit(5), 167, 101,
                      " Spieler..........:  MMMMMMMMMM", 1, 10, cga ? 1 : 5, "Infothek lines"));
    v.push_back(line(167, 111, " gespielte Runden.:  100", cga ? 1 : 5, "Infothek line 2"));
    v.push_back(line(167, 121, " noch zu spielen..:   99", cga ? 1 : 5, "Infothek line 3"));
}

void addDepot(std::vector<Area>& v, bool cga) {
    for (int i = 1; i <= 4; ++i) {
        // Four player columns, 95 pixels apart: x is 220, 315, 410 and 505.
        int x = 125 + 95 * i;
        v.push_back(field(x, 35, x + 88, 42, cga ? 1 : -1, cga ? 0 : bit(14), x, 35, " " + tenM, 1,
                          8, cga ? 0 : 14, "player name"));
        // Eleven lines at a pitch of 11: the last starts at 47 + 110 = 157 and ends at 164, the
        // lower edge of the field.
        v.push_back(field(x, 47, x + 88, 164, cga ? 1 : -1, cga ? 0 : bit(1), x, 47, " 9999999.99",
                          11, 11, cga ? 0 : 1, "values"));
    }
}

void addKurs(std::vector<Area>& v, bool cga) {
    v.push_back(field(28, 19, 300, 28, cga ? 1 : 15, 0, 28, 19, " " + longestName(), 1, 8, 0,
                      "share name"));
}

std::vector<Area> mediaAreas(const std::string& name, bool cga) {
    std::vector<Area> v;
    int bg = cga ? 1 : 15;
    int tc = cga ? 0 : 8;
    // 50 characters, or 400 pixels: the width of the NOTIZ box from 100 to 499.
    std::string l50 = repeat("Mg", 25);
    if (name == "NOTIZ") {
        v.push_back(field(100, 62, 499, 181, bg, 0, 100, 62, l50, 15, 8, tc, "writing box"));
    } else if (name == "ZEITUNG") {
        for (int c = 0; c < 3; ++c) {
            // Columns start 213 pixels apart, each 24 characters or 192 pixels wide.
            int x1 = (cga ? 8 : 4) + 213 * c;
            v.push_back(field(x1, 68, x1 + 191, 187, bg, 0, x1, 68, repeat("Mg", 12), 15, 8, tc,
                              "newspaper column"));
        }
    } else if (name == "ZEIT2") {
        int x1 = cga ? 8 : 4;
        v.push_back(field(x1, 68, x1 + 607, 187, bg, 0, x1, 68, repeat("Mg", 38), 15, 8, tc,
                          "writing box"));
    } else if (name == "TELEX") {
        if (cga) {
            // 68 characters take 544 pixels and end at x 579; the rectangle goes on to 587, so
            // text moved right by one character still fits.
            v.push_back(field(36, 21, 587, 181, 1, 0, 36, 21, repeat("MG", 34), 19, 8, 0,
                              "writing box (both offsets)"));
        } else {
            // Here the rectangle is the region that scrolls, larger than the text, which still
            // starts at (36, 21).
            v.push_back(field(24, 0, 615, 183, 15, 0, 36, 21, repeat("MG", 34), 19, 8, 8,
                              "scroll rectangle"));
        }
    } else if (name == "FUNK") {
        // Lines are 9 apart, so 17 of them end at 24 + 16 * 9 + 7 = 175.
        v.push_back(
            field(98, 24, 577, 175, bg, 0, 98, 24, repeat("Mg", 30), 17, 9, tc, "writing box"));
    } else if (name == "WRITER") {
        if (cga) {
            v.push_back(
                field(46, 5, 605, 108, 1, 0, 46, 5, repeat("Mg", 35), 13, 8, 0, "writing box"));
        } else {
            v.push_back(field(0, 8, 639, 127, 15, 0, 46, 16, repeat("Mg", 35), 13, 8, 8,
                              "paper band (scrolls)"));
        }
    }
    addMediaName(v, cga);
    return v;
}

}  // namespace

// An unknown name gives an empty list, not an error.
std::vector<Area> pictureAreas(const std::string& name, bool cga) {
    std::vector<Area> v;
    int light = cga ? 1 : 15;
    if (name == "MENU") {
        // Background -1 without avoided colours: the rectangle is listed but demands no colour.
        v.push_back(req(0, 0, 639, 35, -1, "message strip"));
        v.push_back(req(50, 66, 588, 136, -1, "entry-test question (opaque)"));
    } else if (name == "PLAYDATA") {
        int px = cga ? 100 : 110;
        int rx = cga ? 482 : 500;
        // Digit and cursor block, 16 pixels; the name and rounds fields likewise leave room for
        // one cursor character after the longest entry.
        v.push_back(field(px + 8, 101, px + 23, 108, light, 0, px + 8, 101, "4\xdb", 1, 8,
                          cga ? 0 : 4, "players"));
        v.push_back(field(223, 101, cga ? 320 : 400, 110, light, 0, cga ? 233 : 265, 101,
                          tenM + "\xdb", 1, 8, cga ? 0 : 4, "name"));
        v.push_back(field(rx + 8, 101, rx + 31, 108, light, 0, rx + 8, 101, "99\xdb", 1, 8,
                          cga ? 0 : 4, "rounds"));
        for (int i = 1; i <= 4; ++i) {
            int x = 119 * i - 12;
            v.push_back(field(x, 121, x + 79, 128, cga ? 1 : -1, cga ? 0 : bit(0), x, 121, tenM, 1,
                              8, 0, "entered name"));
        }
        v.push_back(req(50, 66, 588, 136, -1, "entry-test question (opaque)"));
    } else if (name == "EINGTEST") {
        v.push_back(field(32, 38, 620, 160, light, 0, 32, 38, repeat("Mg", 36) + "M", 15, 8,
                          cga ? 0 : 1, "question"));
        v.push_back(
            line(150, 100, "Geben Sie jetzt Ihre Antwort(en) ein !", cga ? 0 : 1, "answer prompt"));
        // Overlaps the player name field below it on the list, so both need the same light
        // background here.
        v.push_back(
            field(112, 184, 140, 192, light, 0, 112, 185, "20", 1, 8, cga ? 0 : 8, "countdown"));
        v.push_back(
            field(112, 176, 250, 191, light, 0, 112, 176, tenM, 1, 8, cga ? 0 : 1, "player name"));
        for (int x : {381, 436, 491, 546}) {
            Area a = req(x, 175, x + 35, 192, light, "answer box frame");
            // req() takes no ring, so it is set before the entry is stored.
            a.ring = 3;
            v.push_back(a);
        }
    } else if (name == "TESTAUSW") {
        for (int x : {77, 173, 269, 365, 462}) {
            v.push_back(field(x, 156, x + 87, 196, cga ? 1 : -1, cga ? 0 : bit(9), x, 156,
                              " " + tenM, 4, 11, cga ? 0 : 9, "names"));
        }
    } else if (name == "STOCK") {
        addStock(v, cga);
    } else if (name == "INFOTHEK") {
        addInfothek(v, cga);
    } else if (name == "DEPOT") {
        addDepot(v, cga);
    } else if (name == "KURS1" || name == "KURS2") {
        addKurs(v, cga);
    } else if (name == "GEIER") {
        // Wide enough for the second line: its 43 characters take 344 pixels, x 10 to 353.
        v.push_back(field(10, 160, 353, 187, cga ? 1 : -1, cga ? 0 : bit(8), 10, 160,
                          " Sie sind Pleite " + tenM + ",", 1, 10, cga ? 0 : 8, "message"));
        v.push_back(line(10, 170, " Es tut mir leid, Sie sind ausgeschieden !!", cga ? 0 : 8,
                         "message line 2"));
        v.push_back(line(10, 180, " Weiter <ENTER>", cga ? 0 : 8, "message line 3"));
    } else if (name == "VERKAUF") {
        int tc = cga ? 0 : 15;
        // Spans all the notice lines: the longest has 40 characters from x 150 and ends at 469,
        // the last starts at y 103 and ends at 110.
        v.push_back(field(142, 60, 469, 110, cga ? 1 : -1, cga ? 0 : bit(15), 142, 60,
                          " Guten Tag " + tenM + ",", 1, 8, tc, "notice text"));
        v.push_back(line(150, 68, "Sie haben mit Verlust verkauft.", tc, "notice line"));
        v.push_back(line(150, 76, "In DM: 1000000.00 Steuern: 1000000.00", tc, "notice line"));
        v.push_back(line(150, 84, "Es tut mir leid, Ihnen diese unangenehme", tc, "notice line"));
        v.push_back(line(150, 92, "Mitteilung machen zu müssen.", tc, "notice line"));
        v.push_back(line(150, 103, "Auf wiederhören.", tc, "notice line"));
    } else if (name == "INFO") {
        v.push_back(field(10, 77, 179, 117, 0, 0, 12, 78, "Investmentfonds      ", 5, 8,
                          cga ? 1 : 13, "topic list"));
        v.push_back(field(202, 0, 639, 187, 0, 0, 202, 9, repeat("Mg", 25), 8, 9, cga ? 1 : 13,
                          "explanation"));
        v.push_back(field(196, 189, 638, 198, cga ? 0 : -1, cga ? 0 : bit(5), 200, 190,
                          "\x19 nächste Info       \x18 vorherige Info   <ESC> Ende", 1, 8,
                          cga ? 1 : 5, "key line"));
    } else if (name == "NOTIZ" || name == "ZEITUNG" || name == "ZEIT2" || name == "TELEX" ||
               name == "FUNK" || name == "WRITER") {
        return mediaAreas(name, cga);
    }
    return v;
}

void loadShares(const std::string& path) {
    // Placeholders such as "Aktie 07" come first, so every share has a text even when the file is
    // missing or incomplete, and nothing remains from an earlier load.
    for (int i = 1; i <= 50; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Aktie %02d", i);
        labels[i] = buf;
        names[i] = buf;
    }
    sharesFound = false;
    std::ifstream in(path);
    if (!in) {
        return;
    }
    std::string lineText;
    int found = 0;
    while (std::getline(in, lineText)) {
        if (lineText.empty() || lineText[0] == '#') {
            continue;
        }
        std::vector<std::string> parts;
        std::stringstream ss(lineText);
        std::string part;
        while (std::getline(ss, part, '|')) {
            parts.push_back(trim(part));
        }
        // Needs the number, the board label as fourth and the full name as fifth field. A line
        // that ends right after its fourth "|" yields only four parts and is skipped.
        if (parts.size() < 5) {
            continue;
        }
        // atoi gives 0 for text that is no number, which the range check then drops; the check
        // also keeps the index inside the arrays.
        int n = std::atoi(parts[0].c_str());
        if (n < 1 || n > 50) {
            continue;
        }
        // "7 | a | b | X | Y" sets label 7 to X and name 7 to Y.
        labels[n] = parts[3];
        names[n] = parts[4];
        ++found;
    }
    // With 49 usable lines those texts are in use, yet the source still counts as not found.
    sharesFound = found == 50;
}

// No range check: `share` must be 1 to 50. The reference points into the table, so a later
// loadShares changes the text behind it. The same holds for fullName.
const std::string& boardLabel(int share) {
    return labels[share];
}
const std::string& fullName(int share) {
    return names[share];
}
// False until loadShares has read a source with 50 usable lines.
bool shareSourceFound() {
    return sharesFound;
}

}  // namespace kwpic
