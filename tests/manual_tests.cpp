// The Spielanleitung: its figures from the game's rules, its pictures rendered by the program,
// its keys the program's, and the page that the build made of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pregame/internal.h"
#include "tools/kwmanual/kwmanual.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands over the bytes as they are on disk, which the PNG signature check below relies
// on. A file that cannot be opened gives an empty string, not an error, so callers test for
// emptiness themselves.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kSource = fs::path(KW_SOURCE_DIR) / "doc" / "spielanleitung.md";
// The built manual lies beside the binary directory, not in it: with /b/bin this is /b/manual. A
// trailing slash in KW_BIN_DIR would break that, since parent_path() would then strip only the
// slash.
const fs::path kBuilt = fs::path(KW_BIN_DIR).parent_path() / "manual";

// Linear search in which the first match wins. An unknown name yields an empty string, which fails
// any comparison with a non-empty expected text.
std::string figure(const std::string& name) {
    for (const kwmanual::Figure& f : kwmanual::figures()) {
        if (f.name == name) {
            return f.text;
        }
    }
    return "";
}

}  // namespace

TEST(ManualFigures, GermanNotation) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{1.5, 1, "1,5"},          {20, 0, "20"},        {1000, 0, "1.000"},
                 {1000000, 0, "1.000.000"}, {10000.5, 2, "10.000,50"}, {0.1, 1, "0,1"},
                 {-2500, 0, "-2.500"},      {999, 0, "999"}};
    for (const Case& c : cases) {
        EXPECT_EQ(kwmanual::german(c.value, c.decimals), c.text) << c.value;
    }
}

// The figures the rules give; the manual cannot show other ones.
TEST(ManualFigures, TakenFromTheRules) {
    struct Case {
        const char* name;
        // Compared exactly, so unit and spacing belong to the figure.
        const char* text;
    } cases[] = {
        {"courtage", "1,5 %"},           {"mindestcourtage-kauf", "20 DM"},
        {"mindestcourtage-verkauf", "15 DM"}, {"paketkurs", "5 %"},
        {"goldaufschlag", "14 %"},       {"spekulationsgewinn", "500 DM"},
        {"chartdienst", "500 DM"},       {"aktienseller", "1.000 DM"},
        {"festgeldminimum", "10.000 DM"}, {"kreditlinie", "50 %"},
        {"sparzins", "0,1 %"},           {"festgeldzins", "0,2 %"},
        {"kreditzins", "10 %"},          {"defizitaufschlag-ega", "10 %"},
        {"defizitaufschlag-cga", "0 %"}, {"geieranteil", "50 %"},
        {"pleitegrenze", "500 DM"},      {"million", "1.000.000 DM"},
        {"startkapital1", "50.000 DM"},  {"startkapital5", "5.000 DM"},
        {"punktebereich1", "ab 19"},     {"punktebereich2", "18"},
        {"punktebereich3", "15 bis 17"}, {"punktebereich5", "0 bis 12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(figure(c.name), c.text) << c.name;
    }
}

// The manual gives one reading time for every question of the entry test.
TEST(ManualFigures, EveryQuestionHasTheTimeTheManualNames) {
    for (int limit : pregame::questionTimeLimits) {
        EXPECT_EQ(kwmanual::german(limit, 0), figure("testzeit"));
    }
    EXPECT_EQ(figure("auswahlzeit"), "10");
}

TEST(ManualFigures, AnUnknownNameIsAnError) {
    std::vector<std::string> errors;
    std::string out = kwmanual::expandFigures("a {{courtage}} b\nc {{nichts}} d {{offen", errors);
    EXPECT_EQ(out, "a 1,5 % b\nc  d ");
    // Must be an ASSERT, because the lines below index into the vector.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("nichts (line 2)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("line 2"), std::string::npos) << errors[1];
}

TEST(ManualKeys, OnlyKeysTheProgramHas) {
    struct Case {
        const char* key;
        // A combination is judged as a whole: F11 and Ctrl+F5 exist, yet Ctrl+F11 does not. Names
        // are the English ones, so Strg+F1 and Hoch are refused.
        bool exists;
    } cases[] = {
        {"Esc", true},       {"F1", true},      {"F10", true},      {"Ctrl+F1", true},
        {"Up", true},        {"PgDn", true},    {"Del", true},      {"Enter", true},
        {"J", true},         {"1", true},       {"Alt+Enter", true}, {"Ctrl+F5", true},
        {"F11", true},       {"F12", true},     {"F13", false},     {"Strg+F1", false},
        {"Hoch", false},     {"", false},       {"A B", false},     {"Ctrl+F11", false},
        {"Alt+F12", false},  {"\"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kwmanual::keyExists(c.key), c.exists) << c.key;
    }
}

TEST(ManualKeys, GermanLabels) {
    // Only text inside kbd tags is translated; the bare Up at the end stays.
    EXPECT_EQ(kwmanual::germanKeys("<kbd>Up</kbd> <kbd>Ctrl+F5</kbd> <kbd>PgDn</kbd> Up"),
              "<kbd>\u2191</kbd> <kbd>Strg+F5</kbd> <kbd>Bild\u2193</kbd> Up");
}

// The source names pictures and keys; the build rendered each picture and made one page that
// holds them all, with every figure put in.
TEST(ManualBuilt, EveryPictureRenderedAndEmbeddedEveryKeyReal) {
    std::string source = readText(kSource);
    ASSERT_FALSE(source.empty()) << kSource;
    std::vector<std::string> pictures = kwmanual::pictureNames(source);
    EXPECT_GE(pictures.size(), 20u) << "the manual shows the screens";
    for (const std::string& name : pictures) {
        fs::path png = kBuilt / "bilder" / (name + ".png");
        EXPECT_TRUE(fs::is_regular_file(png)) << name << " was not rendered";
        std::string bytes = readText(png);
        // For a missing file bytes is empty; substr(0, 4) then returns an empty string instead of
        // throwing, and the loop goes on to report the other pictures.
        EXPECT_EQ(bytes.substr(0, 4), "\x89PNG") << name;
    }
    for (const std::string& key : kwmanual::keyNames(source)) {
        EXPECT_TRUE(kwmanual::keyExists(key)) << key;
    }
    std::string html = readText(kBuilt / "spielanleitung.html");
    ASSERT_FALSE(html.empty()) << "the build made no spielanleitung.html";
    size_t embedded = 0;
    // Searching on from at + 1 keeps the loop from finding the same image forever.
    for (size_t at = html.find("data:image/png"); at != std::string::npos;
         at = html.find("data:image/png", at + 1)) {
        ++embedded;
    }
    // The set drops repeated names: a picture the source names twice must still be embedded just
    // once.
    EXPECT_EQ(embedded, std::set<std::string>(pictures.begin(), pictures.end()).size())
        << "one self-contained page";
    EXPECT_EQ(html.find("src=\"bilder/"), std::string::npos) << "a picture left outside";
    EXPECT_EQ(html.find("{{"), std::string::npos);
    std::vector<std::string> errors;
    // Run only for its errors; the expanded text is discarded.
    kwmanual::expandFigures(source, errors);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* name : {"courtage", "festgeldminimum", "chartdienst", "million"}) {
        // Looks for the current text of the figure, so a page built before a rule changed fails
        // here.
        EXPECT_NE(html.find(figure(name)), std::string::npos) << name;
    }
    EXPECT_NE(html.find("@media print"), std::string::npos) << "the print style";
}
