// kwdata: the byte layouts of the game's data files and the refusal of faulty content sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/kwdata/kwdata.h"

namespace fs = std::filesystem;

namespace {

// Both roots come from macros that the build has to define. Faulty sources are read from kData,
// the game's real sources from kContent, so some tests below depend on the current content files.
const std::string kData = std::string(KW_TEST_DATA) + "/kwdata";
const std::string kContent = std::string(KW_SOURCE_DIR) + "/content";

// Binary mode keeps CR LF pairs and zero bytes as they are, which the size and offset checks need.
// A file that cannot be opened reads as an empty string, without an error of its own.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parent folders are made first because an ofstream creates the file but no folder. An existing
// file is replaced.
void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The folders of this test run, removed when the test binary ends.
struct TempDirs {
    std::vector<std::string> dirs;
    // remove_all gets an error_code so that a folder that cannot be deleted does not throw out of
    // the destructor.
    ~TempDirs() {
        std::error_code ec;
        for (const std::string& d : dirs) {
            fs::remove_all(d, ec);
        }
    }
};
// Static storage, so the destructor runs after main has returned and the folders stay available to
// all the tests.
TempDirs tempDirs;

// A fresh empty folder for one test, unique to this process.
std::string tempDir(const std::string& name) {
    // The process id keeps test binaries that run at the same time apart, the name keeps the tests
    // of one binary apart. Two tests that pass the same name would empty each other's folder.
    fs::path dir =
        fs::temp_directory_path() / ("kwdata_tests_" + std::to_string(getpid()) + "_" + name);
    // A killed run can leave its folder behind and its process id can come round again, so
    // leftovers are cleared before the folder is made.
    fs::remove_all(dir);
    fs::create_directories(dir);
    tempDirs.dirs.push_back(dir.string());
    return dir.string();
}

// The limits parseNews checks its texts against, taken from the real media.txt. A change of that
// file can therefore change the numbers expected in the news tests.
std::vector<kwdata::MediumLimit> realLimits() {
    kwdata::Report report;
    std::vector<kwdata::MediumArea> media =
        kwdata::parseMedia("media.txt", readFile(kContent + "/media.txt"), report);
    // The streamed front() is evaluated only when the expectation fails, that is when there is at
    // least one error, so the empty vector is not touched.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    return kwdata::mediumLimits(media);
}

// The report holds an error "file:line: ..." that contains `text`.
::testing::AssertionResult hasError(const kwdata::Report& report, const std::string& file, int line,
                                    const std::string& text) {
    std::string prefix = line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
    for (const std::string& e : report.errors) {
        // An empty text is found in every string, so passing "" asks for any error at all on that
        // line. The tests use this to show that a good line was left alone.
        if (e.compare(0, prefix.size(), prefix) == 0 && e.find(text) != std::string::npos) {
            return ::testing::AssertionSuccess();
        }
    }
    // A failed search lists all errors there are, so that a changed wording or a shifted line
    // number can be seen from the test output.
    std::string all;
    for (const std::string& e : report.errors) {
        all += "\n  " + e;
    }
    return ::testing::AssertionFailure()
           << "no error \"" << prefix << "..." << text << "\" among:" << all;
}

// Takes int values so that bytes above 127, such as 0x94, can be listed without a cast at each
// place.
std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) {
        out += static_cast<char>(b);
    }
    return out;
}

std::string zeros(size_t n) {
    return std::string(n, '\0');
}

}  // namespace

// ---- byte layouts, against bytes written out by hand ----

TEST(KwdataLayout, ShareRecordIsNameAndLittleEndianPrice) {
    // A record is 1 length byte, 26 name bytes padded with zeros and 2 price bytes, 29 in all.
    // Here 19 + 7 = 26, and 392 is 0x0188, stored as 88 01. Number and sector are set but do not
    // appear in the record.
    kwdata::ShareSource s;
    s.number = 15;
    s.sector = 3;
    s.price = 392;
    // The hex escape ends at the 'l', which is no hex digit; a letter from a to f in its place
    // would be read as part of the number.
    s.name = "K\x94lner Farbwerke AG";  // as converted from UTF-8: ö is 0x94
    std::string expected =
        bytes({19}) + "K" + bytes({0x94}) + "lner Farbwerke AG" + zeros(7) + bytes({0x88, 0x01});
    ASSERT_EQ(expected.size(), 29u);
    EXPECT_EQ(kwdata::writeShares({s}), expected);
}

TEST(KwdataLayout, SharesFromSourceConvertUmlauts) {
    kwdata::Report report;
    std::vector<kwdata::ShareSource> shares =
        kwdata::parseShares("s.txt", "01 | 1 | 254 | Köln.Farben | Kölner Farbwerke AG\n", report);
    // The errors are not looked at here, because one share is fewer than the 50 parseShares
    // expects. The line itself is still parsed and returned.
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].name, "K\x94lner Farbwerke AG");
    EXPECT_EQ(shares[0].label, "K\x94ln.Farben");
    // The price begins at offset 27, behind the length byte and the 26 name bytes; 254 is 0x00FE,
    // low byte first.
    EXPECT_EQ(kwdata::writeShares(shares).substr(27), bytes({0xFE, 0x00}));
}

TEST(KwdataLayout, NewsRecordAndTextFile) {
    kwdata::NewsSource a;
    a.number = 1;
    a.medium = 4;
    // Each effect is converted to its nine-character form before it is joined, so two effects give
    // the length byte 18 in the record.
    a.effects = kwdata::effectRecord("C+0510") + kwdata::effectRecord("G_-500");
    a.topics = "0612";
    a.lines = {"AB", "*C*"};
    kwdata::NewsSource b;
    b.number = 2;
    b.medium = 2;
    b.lines = {"X"};
    kwdata::NewsFiles files = kwdata::writeNews({a, b});

    // CR LF stands in front of each message, the first one too. The LF of message 1 is at offset 1
    // and its text of 2 + 2 + 3 = 7 characters at 2 to 8; the LF of message 2 is at offset 10.
    // These are the starts 0x01 and 0x0A below.
    EXPECT_EQ(files.text, "\r\nAB\r\n*C*\r\nX");
    // Two messages give three records: record 0 is all zeros, so that message k lies at 139 * k. A
    // record is 2 bytes start, 2 length, 1 medium, 1 + 120 effects and 1 + 12 topics, 139 in all.
    ASSERT_EQ(files.index.size(), 3u * 139);
    EXPECT_EQ(files.index.substr(0, 139), zeros(139));
    std::string effects = " C+0510   G -500  ";
    std::string record1 = bytes({0x01, 0x00, 0x07, 0x00, 0x04}) + bytes({18}) + effects +
                          zeros(120 - 18) + bytes({4}) + "0612" + zeros(8);
    EXPECT_EQ(files.index.substr(139, 139), record1);
    std::string record2 =
        bytes({0x0A, 0x00, 0x01, 0x00, 0x02}) + bytes({0}) + zeros(120) + bytes({0}) + zeros(12);
    EXPECT_EQ(files.index.substr(278, 139), record2);
}

// One byte for the number of lines, then eight slots of 1 length byte and 50 characters: 1 + 8 *
// 51 = 409. Unused slots are zeros. The topic number is not in the record.
TEST(KwdataLayout, GlossaryRecord) {
    kwdata::GlossarySource e;
    e.topic = 1;
    e.lines = {"Anteil am", "Grundkapital."};
    std::string expected = bytes({2}) + bytes({9}) + "Anteil am" + zeros(41) + bytes({13}) +
                           "Grundkapital." + zeros(37);
    for (int k = 0; k < 6; ++k) {
        expected += zeros(51);
    }
    ASSERT_EQ(expected.size(), 409u);
    EXPECT_EQ(kwdata::writeGlossary({e}), expected);
}

// The correct boxes take a length byte and four places, the text 20 slots of 1 + 75 bytes, and the
// number of lines comes last: 5 + 20 * 76 + 1 = 1526. Both the box string and the text have length
// 2 here, so the first and the last byte agree by chance.
TEST(KwdataLayout, QuestionRecord) {
    kwdata::QuestionSource q;
    q.number = 1;
    q.correct = "13";
    q.lines = {"Frage?", "1) Ja"};
    std::string expected = bytes({2}) + "13" + zeros(2) + bytes({6}) + "Frage?" + zeros(69) +
                           bytes({5}) + "1) Ja" + zeros(70);
    for (int k = 0; k < 18; ++k) {
        expected += zeros(76);
    }
    expected += bytes({2});
    ASSERT_EQ(expected.size(), 1526u);
    EXPECT_EQ(kwdata::writeQuestions({q}), expected);
}

// Each line becomes a length byte and 80 characters, 81 in all. The empty line in the middle keeps
// its record, while the line end after the last line adds none.
TEST(KwdataLayout, PageRecordsOnePerLineEmptyLinesKept) {
    kwdata::Report report;
    std::vector<std::string> lines = kwdata::parsePage("p.txt", "Titel\n\nEnde\n", report);
    EXPECT_TRUE(report.errors.empty());
    std::string expected =
        bytes({5}) + "Titel" + zeros(75) + bytes({0}) + zeros(80) + bytes({4}) + "Ende" + zeros(76);
    EXPECT_EQ(kwdata::writePage(lines), expected);
}

// Every record points S at the LF in front of its text: the CGA layout shows S+1..S+L, the EGA
// layout S..S+L, and both see the same characters.
TEST(KwdataLayout, EveryMessageStartsAtTheLineFeedBeforeIt) {
    // Message 1 with its line breaks is 12 characters at offsets 2 to 13, so the LF of the empty
    // message 2 is at 15 and that of message 3 at 17. The empty message covers a length of 0
    // between two others.
    std::vector<kwdata::NewsSource> news(3);
    news[0].lines = {"Eins", "", "zwei"};
    news[1].lines = {""};
    news[2].lines = {"*drei*"};
    kwdata::NewsFiles files = kwdata::writeNews(news);
    EXPECT_EQ(files.text.substr(0, 2), "\r\n");
    for (size_t k = 0; k < news.size(); ++k) {
        const std::string& rec = files.index.substr(139 * (k + 1), 139);
        // The cast to unsigned char comes before the shift and the OR; where char is signed, a
        // byte from 0x80 up would otherwise turn into a negative int and spoil the other half.
        unsigned s = static_cast<unsigned char>(rec[0]) | static_cast<unsigned char>(rec[1]) << 8;
        unsigned l = static_cast<unsigned char>(rec[2]) | static_cast<unsigned char>(rec[3]) << 8;
        std::string joined;
        for (size_t i = 0; i < news[k].lines.size(); ++i) {
            joined += (i > 0 ? "\r\n" : "") + news[k].lines[i];
        }
        // s + l is the index of the last character shown, so it has to lie inside the text before
        // the substrings are compared.
        ASSERT_LT(s + l, files.text.size() + (l == 0 ? 1 : 0)) << "message " << k + 1;
        EXPECT_EQ(files.text[s], '\n') << "message " << k + 1;
        EXPECT_EQ(files.text.substr(s + 1, l), joined) << "CGA, message " << k + 1;
        EXPECT_EQ(files.text.substr(s, l + 1), "\n" + joined) << "EGA, message " << k + 1;
    }
}

// ---- effect grammar ----

TEST(KwdataEffects, Tokens) {
    struct Case {
        const char* token;
        bool good;
    };
    // '_' stands for a blank. The numbers are tried at the edges of their ranges: sector 08
    // passes, 00 and 09 do not; share 50 passes, 51 does not. The last cases cover the form: a
    // letter among the digits, an unknown letter, seven characters, a small letter.
    const Case cases[] = {
        {"A+__05", true},  {"A-___5", true},  {"B+0810", true},   {"B-0010", false},
        {"B+0910", false}, {"C+5099", true},  {"C-5105", false},  {"C*0105", false},
        {"D+__04", true},  {"DI3115", true},  {"DI0015", false},  {"D+0104", false},
        {"E-__06", true},  {"EA4435", true},  {"EA5135", false},  {"F+__02", true},
        {"FI__02", false}, {"G_-500", true},  {"G_1000", true},   {"G__800", true},
        {"G_-_50", false}, {"G_____", false}, {"G+1000", false},  {"V_185_", true},
        {"V_180_", false}, {"V_5130", false}, {"V_0520", false},  {"A+__5_", false},
        {"A+__a5", false}, {"X+__05", false}, {"A+__05_", false}, {"a+__05", false},
    };
    for (const Case& c : cases) {
        // checkEffectToken returns the text of the fault, so an empty string means a good token.
        EXPECT_EQ(kwdata::checkEffectToken(c.token).empty(), c.good) << c.token;
    }
}

TEST(KwdataEffects, RecordIsNineCharactersWithBlanks) {
    // One blank, the six characters with each '_' turned into a blank, then two blanks: 1 + 6 + 2
    // = 9. The length is fixed, so the effects can be joined without a separator.
    EXPECT_EQ(kwdata::effectRecord("G_-500"), " G -500  ");
    EXPECT_EQ(kwdata::effectRecord("A+___5"), " A+   5  ");
    EXPECT_EQ(kwdata::effectRecord("V_185_"), " V 185   ");
}

// ---- faulty sources: each fault refused with file and line ----

struct BadCase {
    int line;
    const char* text;
};

// Asks only that each listed error is there; further errors do not fail it. Tests that must rule
// out further errors compare the size of the error list as well.
void expectErrors(const kwdata::Report& report, const std::string& file,
                  std::initializer_list<BadCase> cases) {
    for (const BadCase& c : cases) {
        EXPECT_TRUE(hasError(report, file, c.line, c.text));
    }
}

TEST(KwdataRefuses, BadShares) {
    kwdata::Report report;
    kwdata::parseShares("shares_bad.txt", readFile(kData + "/shares_bad.txt"), report);
    expectErrors(report, "shares_bad.txt",
                 {{3, "share number \"03\", expected 02"},
                  {4, "belongs to sector 1 (Auto/Verkehr)"},
                  {5, "start price \"800\""},
                  {6, "start price \"50\""},
                  {7, "board label \"Albtal Reifenw.\" has 15 characters"},
                  {8, "has 35 characters, must be 1..22"},
                  {9, "U+201E"},
                  {10, "expected 5 fields"},
                  {10, "8 shares, expected exactly 50"}});
}

TEST(KwdataRefuses, SharePriceSumsAreReportedWithTheirValues) {
    kwdata::Report report;
    kwdata::parseShares("shares_sums.txt", readFile(kData + "/shares_sums.txt"), report);
    expectErrors(report, "shares_sums.txt",
                 {{51, "add up to 14281, must be 14280"}, {51, "add up to 5231, must be 5230"}});
    // Both sums are too high by one and nothing else is wrong, so exactly two errors may appear.
    EXPECT_EQ(report.errors.size(), 2u);
}

TEST(KwdataRefuses, BadNews) {
    kwdata::Report report;
    // Some caps are tighter than the room in the record: 12 tokens of 9 characters would take 108
    // of the 120 effect bytes and six topics would fill their 12 bytes, yet only 11 and 5 are let
    // through.
    kwdata::parseNews("news_bad.txt", readFile(kData + "/news_bad.txt"), realLimits(), report);
    expectErrors(report, "news_bad.txt",
                 {{4, "\"C+5110\": share must be 01..50"},
                  {4, "\"B+0903\": sector must be 01..08"},
                  {4, "\"X+__05\": unknown effect letter"},
                  {4, "\"A+0105\": characters 3-4"},
                  {4, "\"V_0500\": ratio"},
                  {4, "\"G_12a4\": amount"},
                  {4, "\"D+__5_\": value must be two digits"},
                  {4, "\"C+01\": must be 6 characters"},
                  {5, "topic \"48\""},
                  {5, "topic 01 named twice"},
                  {7, "68 characters, telex shows at most 67 in its first line"},
                  {14, "12 effect tokens (108 characters), at most 11"},
                  {15, "6 topics, at most 5"},
                  {62, "zeitung shows at most 45 lines"},
                  {63, "25 characters, zeitung shows at most 24"},
                  {66, "message \"4\", expected 3"},
                  {67, "unknown medium \"radio\""},
                  {69, "topic \"1\""},
                  {71, "odd number of '*'"},
                  {74, "has no \"effects:\" line"},
                  {78, "control character U+0009"},
                  {81, "not closed"},
                  {86, "5 messages, expected exactly 131"},
                  {86, "no message uses medium zeit2"},
                  {86, "no message uses medium writer"}});
    // The good lines are not reported: the later telex lines and the emphasised one fit.
    for (int line : {8, 9}) {
        EXPECT_FALSE(hasError(report, "news_bad.txt", line, ""));
    }
}

// The money a message moves is the money its text names, and a dividend's markdown is the
// dividend in whole percent of the share's start price (share 31 starts at 720 DM, 10 at 400).
TEST(KwdataRefuses, MoneyTheTextDoesNotName) {
    kwdata::Report report;
    std::vector<kwdata::NewsSource> news = kwdata::parseNews(
        "news_amounts.txt", readFile(kData + "/news_amounts.txt"), realLimits(), report);
    // The shares get a report of their own, so that a fault in the real shares.txt is not mixed up
    // with the errors expected for the news.
    kwdata::Report sharesReport;
    std::vector<kwdata::ShareSource> shares =
        kwdata::parseShares("shares.txt", readFile(kContent + "/shares.txt"), sharesReport);
    ASSERT_TRUE(sharesReport.errors.empty()) << sharesReport.errors.front();
    // The markdown can only be judged with the start prices, which parseNews does not get, so it
    // is a second pass into the same report. For share 31, 15 of 720 DM is 2.08 %, so 2 % is right
    // and the 3 % in the source is refused.
    kwdata::checkDividendMarkdowns("news_amounts.txt", news, shares, report);
    // Cash is looked for in the text without its sign and with a dot for the thousands: a move of
    // -1200 needs "1.200 DM".
    expectErrors(report, "news_amounts.txt",
                 {{4,
                   "marks share 31 down by 3 % for a dividend of 15 DM on its start price of "
                   "720 DM, that is 2 %"},
                  {14, "dividend of 8 DM on share 38, the text names no \"8 DM\""},
                  {23, "moves -1200 DM of cash, the text names no \"1.200 DM\""},
                  {40, "moves 1000 DM of cash, the text names no \"1.000 DM\""},
                  {48, "dividend of 5 DM on share 22, the text names no \"5 DM\""}});
    EXPECT_FALSE(hasError(report, "news_amounts.txt", 4, "names no"));
    EXPECT_FALSE(hasError(report, "news_amounts.txt", 31, ""));
}

// The real shares with their start prices, for checks that measure a move in percent. Changing a
// price in shares.txt can change the percentages expected below.
std::vector<kwdata::ShareSource> realShares() {
    kwdata::Report report;
    std::vector<kwdata::ShareSource> shares =
        kwdata::parseShares("shares.txt", readFile(kContent + "/shares.txt"), report);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    return shares;
}

// A size word must fit the move of the shares its clause speaks of, measured from the start
// prices as the game moves them: share 18 starts at 540 DM, so a 5:1 capital increase takes
// (540 - 50) / 6 = 82 DM off before C-1802, -16,9 % in all.
TEST(KwdataRefuses, SizeWordsThatDoNotFitTheMove) {
    kwdata::Report report;
    std::vector<kwdata::NewsSource> news = kwdata::parseNews(
        "news_sizes.txt", readFile(kData + "/news_sizes.txt"), realLimits(), report);
    kwdata::checkSizeWords("news_sizes.txt", news, realShares(), report);
    // After the increase share 18 stands at 540 - 82 = 458 DM, and 2 % less is about 449. That is
    // 91 DM off in all, and 91 / 540 gives the 16,9 %. The ranges of the words overlap: 10 % fits
    // "deutlich" as well as "kraeftig".
    expectErrors(report, "news_sizes.txt",
                 {{7,
                   "\"leicht\" (1 to 5 % of the start price) does not fit share 18 Dialogix "
                   "Rechner AG, which moves by -16,9 % from its start price of 540 DM, the "
                   "capital increase's markdown included"},
                  {25, "\"deutlich\" (5 to 15 % of the start price) does not fit share 27"},
                  {50, "\"etwas\" (1 to 5 % of the start price) does not fit share 8 Mainzer"},
                  {59, "\"kraeftig\" (8 to 25 % of the start price) does not fit share 18"},
                  {60, "\"deutlich\" (5 to 15 % of the start price) does not fit share 18"},
                  {77, "speaks of a share's move, the message moves no share"},
                  {85, "\"leicht\" (1 to 5 % of the start price) does not fit share 18"},
                  {86, "\"leicht\" (1 to 5 % of the start price) does not fit share 18"},
                  {95,
                   "\"deutlich\" (5 to 15 % of the start price) does not fit share 1 "
                   "Rhein-Kraftwagen AG, which moves by -3,1 %"}});
    // The subscription right named: the rest is -2 %. A group word measures the shares the
    // sector effect moves (-4 %), a named company its own move; the dollar and gold are no
    // shares. A telex's place line is not the market, the market's -3 % is "leicht"; a size
    // word that qualifies a company's business, and "an Wert verlieren" of bonds, say nothing
    // of the share's +6 %.
    for (int line : {16, 33, 34, 42, 69, 94, 96, 103, 104}) {
        // Only the wording of this check is searched for, so an error of another kind on the same
        // line would not fail the test.
        EXPECT_FALSE(hasError(report, "news_sizes.txt", line, "does not fit")) << line;
    }
}

// B-0108 lowers the airline, the shipping line and the haulier too: a text about car makers
// alone does not carry it (B+ is not asked for).
TEST(KwdataRefuses, SectorEffectsOnATextAboutSingleCompanies) {
    // Unlike the dividends and the size words, this check is made by parseNews itself and needs no
    // share prices.
    kwdata::Report report;
    kwdata::parseNews("news_sectors.txt", readFile(kData + "/news_sectors.txt"), realLimits(),
                      report);
    expectErrors(report, "news_sectors.txt",
                 {{4,
                   "B-0108 lowers every share of sector 1 Auto/Verkehr, but the text speaks "
                   "of no such sector"},
                  {54, "B-0802 lowers every share of sector 8"}});
    for (int line : {12, 20, 28, 36, 44}) {
        EXPECT_FALSE(hasError(report, "news_sectors.txt", line, "lowers every share")) << line;
    }
    EXPECT_FALSE(hasError(report, "news_sectors.txt", 54, "B-0302"));
}

TEST(KwdataRefuses, EmphasisOnFigures) {
    kwdata::Report report;
    kwdata::parseNews("news_emphasis.txt", readFile(kData + "/news_emphasis.txt"), realLimits(),
                      report);
    // A figure is quoted with all that belongs to it: the sign in "+3" and "±0,5", the dot and the
    // ",-" in "5.000,-".
    expectErrors(report, "news_emphasis.txt",
                 {{7, "the figure \"5.000,-\" is emphasised"},
                  {16, "the figure \"18\" is emphasised"},
                  {33, "the figure \"1,2\" is emphasised"},
                  {41, "the figure \"-300,-\" is emphasised"},
                  {49, "the figure \"+3\" is emphasised"},
                  {57, "the figure \"±0,5\" is emphasised"}});
    // A term with a digit (M1), a hyphen in a term and a figure outside the emphasis are good.
    for (int line : {24, 65}) {
        EXPECT_FALSE(hasError(report, "news_emphasis.txt", line, "")) << line;
    }
}

// Line 16 of a newspaper message opens column 2 (an empty 16th line is skipped): a line 15
// that ends on a hyphen leaves the rest of its word at the top of the next column.
TEST(KwdataRefuses, AWordBrokenAcrossNewspaperColumns) {
    kwdata::Report report;
    kwdata::parseNews("news_columns.txt", readFile(kData + "/news_columns.txt"), realLimits(),
                      report);
    // A newspaper has three columns of 15 lines, which is also where its limit of 45 lines comes
    // from. The fault is reported at the line that ends on the hyphen, not at the one that opens
    // the next column.
    expectErrors(report, "news_columns.txt",
                 {{21,
                   "\"die Konjunk-\" ends newspaper column 1 and goes on at the top of "
                   "column 2"},
                  {67, "\"die Konjunk-\" ends newspaper column 1"},
                  {91, "\"Seit es Privat-\" ends newspaper column 1"},
                  {114, "\"der Nord-\" ends newspaper column 1"}});
    // A word broken inside a column, and a last line with nothing after it, are good.
    for (int line : {30, 137}) {
        EXPECT_FALSE(hasError(report, "news_columns.txt", line, "")) << line;
    }
}

TEST(KwdataRefuses, AKeyGivenTwiceInAMessage) {
    // Two effects lines of 11 tokens would make 22 records; two topics lines six topics.
    std::string eleven;
    // Eleven tokens are the most one message may have, so each effects line is good on its own and
    // the repeated key is what has to be refused.
    for (int i = 0; i < 11; ++i) {
        eleven += " C+0105";
    }
    std::string source = "@ 1\nmedium: telex\nmedium: funk\neffects:" + eleven +
                         "\neffects:" + eleven +
                         "\ntopics: 01 02 03\ntopics: 04 05 06\ntext:\nText\n.\n";
    kwdata::Report report;
    kwdata::parseNews("twice.txt", source, realLimits(), report);
    EXPECT_TRUE(hasError(report, "twice.txt", 3, "\"medium:\" given twice"));
    EXPECT_TRUE(hasError(report, "twice.txt", 5, "\"effects:\" given twice"));
    EXPECT_TRUE(hasError(report, "twice.txt", 7, "\"topics:\" given twice"));
}

// The index stores a start in two bytes, so the text has to stay below 65536. Each of the 125 long
// messages takes 2 + 7 * 76 + 6 * 2 = 546 bytes, 68250 together, which is too much even before the
// six short ones are added.
TEST(KwdataRefuses, NewsTextOf64KiB) {
    const char* const media[6] = {"notiz", "zeitung", "zeit2", "telex", "funk", "writer"};
    std::string text;
    std::string line(76, 'x');
    for (int k = 1; k <= 131; ++k) {
        // The first six messages use each medium once; otherwise the unused media would be
        // reported too and the size would not be the only error.
        text += "@ " + std::to_string(k) + "\nmedium: " + (k <= 6 ? media[k - 1] : "zeit2") +
                "\neffects:\ntopics:\ntext:\n";
        int lines = k <= 6 ? 1 : 7;
        for (int i = 0; i < lines; ++i) {
            text += (k <= 6 ? "kurz" : line) + "\n";
        }
        text += ".\n";
    }
    kwdata::Report report;
    std::vector<kwdata::NewsSource> news = kwdata::parseNews("big.txt", text, realLimits(), report);
    ASSERT_EQ(report.errors.size(), 1u) << report.errors.front();
    EXPECT_NE(report.errors[0].find("MELDUNG.TXT would be"), std::string::npos);
    EXPECT_NE(report.errors[0].find("below 65536"), std::string::npos);
    // One line less per long message fits.
    size_t cut = 0;
    std::string target = line + "\n.\n";
    // The search goes on from the place just changed, so each long message loses exactly one line;
    // starting again from 0 would strip them line by line. What is left is 125 * 468 + 36 = 58536
    // bytes.
    while ((cut = text.find(target, cut)) != std::string::npos) {
        text.replace(cut, target.size(), ".\n");
    }
    // The parser adds to the report it is given, so the size error of the first run has to be
    // cleared before the second.
    report = kwdata::Report();
    news = kwdata::parseNews("big.txt", text, realLimits(), report);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_LT(kwdata::writeNews(news).text.size(), 65536u);
}

TEST(KwdataRefuses, BadGlossary) {
    kwdata::Report report;
    kwdata::parseGlossary("glossary_bad.txt", readFile(kData + "/glossary_bad.txt"), report);
    // The topic names are fixed and compared letter by letter, so even "Anleihe" for "Anleihen" is
    // refused. A line of 51 characters would not fit its slot of 50.
    expectErrors(report, "glossary_bad.txt",
                 {{11, "topic 1 has 9 lines, at most 8"},
                  {14, "topic 02 is \"Anleihe\", not \"Anleihen\""},
                  {15, "line of 51 characters"},
                  {16, "topic \"04\", expected 03"},
                  {18, "3 topics, expected exactly 47"}});
}

// Topics past the 47th have no name to compare with: refused, never read past the name table.
TEST(KwdataRefuses, GlossaryTopicsAfterThe47th) {
    kwdata::Report report;
    kwdata::parseGlossary("glossary_extra.txt", readFile(kData + "/glossary_extra.txt"), report);
    expectErrors(report, "glossary_extra.txt",
                 {{96, "topic \"48\" after the 47th"},
                  {98, "topic \"49\" after the 47th"},
                  {99, "49 topics, expected exactly 47"}});
    // The count shows that the two extra topics cause no further errors besides their own and the
    // total.
    EXPECT_EQ(report.errors.size(), 3u);
}

TEST(KwdataRefuses, BadPage) {
    kwdata::Report report;
    kwdata::parsePage("page_bad.txt", readFile(kData + "/page_bad.txt"), report);
    // A page shows 74 characters although its record has room for 80, so the screen and not the
    // file sets the limit.
    expectErrors(report, "page_bad.txt",
                 {{4, "line of 75 characters, a page shows at most 74"},
                  {5, "U+2013 \"–\" has no CP437 form"}});
    EXPECT_EQ(report.errors.size(), 2u);
}

TEST(KwdataRefuses, BadQuestions) {
    kwdata::Report report;
    kwdata::parseQuestions("questions_bad.txt", readFile(kData + "/questions_bad.txt"), report);
    // The boxes are digits from 1 to 4 in rising order without repeats: "31", "15" and "22" each
    // break one of these rules. The 15 lines shown are fewer than the 20 slots of the record.
    expectErrors(report, "questions_bad.txt",
                 {{3, "correct boxes \"31\""},
                  {20, "question has 17 lines, the question area shows at most 15"},
                  {21, "line of 74 characters"},
                  {25, "correct boxes \"15\""},
                  {31, "correct boxes \"22\""},
                  {36, "question \"5\", expected 4"},
                  {36, "question 4 has no text"},
                  {40, "7 correct boxes in all, must be exactly 19"}});
    report = kwdata::Report();
    kwdata::parseQuestions("questions_eleven.txt", readFile(kData + "/questions_eleven.txt"),
                           report);
    // A single error means that the eleven questions are good in themselves and only their number
    // is refused.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(
        hasError(report, "questions_eleven.txt", 56, "11 questions, the test holds 1 to 10"));
}

TEST(KwdataRefuses, BadMedia) {
    kwdata::Report report;
    kwdata::parseMedia("media_bad.txt", readFile(kData + "/media_bad.txt"), report);
    expectErrors(report, "media_bad.txt",
                 {{7, "unknown medium \"7 fax\""},
                  {8, "box inside the 640 x 200 screen"},
                  {8, "no line for medium 6 writer"}});
    // More room than the picture keeps free, a fourth newspaper column, a note on the wrong
    // medium: each would let news through that cannot be shown.
    std::string good = readFile(std::string(KW_SOURCE_DIR) + "/content/media.txt");
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"1 notiz NOTIZ 90 40 100 62 499 181", "notiz keeps at most 50 x 15 free"},
        {"2 zeitung ZEITUNG 24 15 430 68 621 187", "zeitung has three columns, not more"},
        {"5 funk FUNK 60 17 98 24 577 175 first=59", "unknown note \"first=59\""},
    };
    for (const Case& c : cases) {
        kwdata::Report r;
        // The bad line is added behind the complete real file, so its medium is given a second
        // time and other errors may come up as well. The loop therefore looks for the one message
        // and leaves the line number out.
        kwdata::parseMedia("media.txt", good + c.line + "\n", r);
        bool found = false;
        for (const std::string& e : r.errors) {
            found = found || e.find(c.message) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.line;
    }
}

TEST(KwdataRefuses, PageWithoutItsTitle) {
    kwdata::Report report;
    // The last argument is the page number, which selects the title to compare with. The title is
    // the first line that is not blank, so the empty line in front of it does no harm here.
    kwdata::parsePage("SEITE03.txt", "\nDas Sparbuch\n", report, 3);
    EXPECT_TRUE(report.errors.empty());
    kwdata::parsePage("SEITE04.txt", "Das Sparbuch\n", report, 4);
    EXPECT_TRUE(
        hasError(report, "SEITE04.txt", 1, "its title in the menu is \"Bundesschatzbriefe\""));
    kwdata::parsePage("SEITE05.txt", "\n\n  \n", report, 5);
    EXPECT_TRUE(hasError(report, "SEITE05.txt", 0, "no title line"));
}

TEST(KwdataRefuses, CharacterOutsideCp437AndBrokenUtf8) {
    kwdata::Report report;
    // E2 80 9E is the low opening quote, which CP437 lacks. C3 announces a second byte but the
    // line ends there, at column 3 behind "ab". E2 99 AA is the eighth note, whose place in CP437
    // is 13, the code of a carriage return.
    kwdata::parsePage("p.txt", "gut\n\xE2\x80\x9EZitat\xE2\x80\x9C\nab\xC3\n\xE2\x99\xAA\n",
                      report);
    expectErrors(report, "p.txt",
                 {{2, "column 1: character U+201E"},
                  {3, "column 3: bytes that are not UTF-8"},
                  {4, "would be a control code"}});
}

// ---- the whole run ----

TEST(KwdataRun, MissingSourcesStrictAndPartial) {
    std::string content = tempDir("missing_in");
    std::string out = tempDir("missing_out");
    writeFile(content + "/shares.txt", readFile(kContent + "/shares.txt"));
    // An output of an earlier run with no source in the content folder, to see what each mode does
    // with it.
    writeFile(out + "/FRAGEN.DAT", "stale");

    kwdata::Report strict;
    // Without the partial option one missing source stops the whole run: the good shares are not
    // written either, and the old output stays untouched.
    EXPECT_EQ(kwdata::compileContent(content, out, {}, strict), 1);
    EXPECT_TRUE(hasError(strict, content + "/news.txt", 0, "missing"));
    EXPECT_TRUE(hasError(strict, content + "/pages/SEITE20.txt", 0, "missing"));
    EXPECT_FALSE(fs::exists(out + "/AKTIERUN.DAT"));
    EXPECT_TRUE(fs::exists(out + "/FRAGEN.DAT"));

    kwdata::Report partial;
    kwdata::Options options;
    options.partial = true;
    // With partial set, the missing sources are no errors and what is there gets written: 50
    // shares of 29 bytes.
    EXPECT_EQ(kwdata::compileContent(content, out, options, partial), 0);
    EXPECT_TRUE(partial.errors.empty());
    EXPECT_EQ(fs::file_size(out + "/AKTIERUN.DAT"), 50u * 29);
    // An old file whose source is gone is removed, so that the stand-in takes its place.
    EXPECT_FALSE(fs::exists(out + "/FRAGEN.DAT"));
    EXPECT_FALSE(fs::exists(out + "/MELDUNG.TXT"));
}

TEST(KwdataRun, PartialSkipsAFaultySourceStrictFails) {
    std::string content = tempDir("faulty_in");
    std::string out = tempDir("faulty_out");
    writeFile(content + "/shares.txt", readFile(kData + "/shares_sums.txt"));
    writeFile(content + "/questions.txt", readFile(kContent + "/questions.txt"));
    kwdata::Options options;
    options.partial = true;
    kwdata::Report partial;
    EXPECT_EQ(kwdata::compileContent(content, out, options, partial), 0);
    EXPECT_FALSE(fs::exists(out + "/AKTIERUN.DAT"));
    EXPECT_EQ(fs::file_size(out + "/FRAGEN.DAT"), 10u * 1526);
    bool warned = false;
    // The fault that is an error in a full run arrives as a warning in a partial one; the faulty
    // file is left out while the good questions are still written.
    for (const std::string& w : partial.warnings) {
        warned = warned || w.find("add up to 14281") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// The real sources, as far as they exist, give files of the exact sizes.
TEST(KwdataRun, RealContent) {
    std::string out = tempDir("real_out");
    kwdata::Options options;
    // Partial lets the test run while some sources do not exist yet. Faults in existing sources
    // then show up only as warnings, so these have to be checked one by one.
    options.partial = true;
    kwdata::Report report;
    ASSERT_EQ(kwdata::compileContent(kContent, out, options, report), 0);
    // Only missing sources may be warned about: those that exist must be free of faults.
    for (const std::string& w : report.warnings) {
        EXPECT_NE(w.find(": missing ("), std::string::npos) << w;
    }
    struct Expected {
        const char* source;
        const char* file;
        size_t size;
    };
    // The news index has 132 records for 131 messages because of the empty record 0; the other
    // files have exactly one record for each entry.
    const Expected files[] = {
        {"shares.txt", "AKTIERUN.DAT", 50 * 29},
        {"news.txt", "MELDUNG.DAT", 132 * 139},
        {"glossary.txt", "INDEX.DAT", 47 * 409},
        {"questions.txt", "FRAGEN.DAT", 10 * 1526},
    };
    for (const Expected& e : files) {
        if (fs::exists(kContent + "/" + e.source)) {
            ASSERT_TRUE(fs::exists(out + "/" + e.file)) << e.file;
            EXPECT_EQ(fs::file_size(out + "/" + e.file), e.size) << e.file;
        }
    }
    if (fs::exists(out + "/MELDUNG.TXT")) {
        std::string text = readFile(out + "/MELDUNG.TXT");
        std::string index = readFile(out + "/MELDUNG.DAT");
        EXPECT_LT(text.size(), 65536u);
        for (int k = 1; k <= 131; ++k) {
            // Offset 5 is the length of the effects, a multiple of 9 because each effect takes
            // nine characters. Offset 126 is 5 + 1 + 120, the length of the topics, even because
            // each topic has two digits.
            const unsigned char* r = reinterpret_cast<const unsigned char*>(index.data()) + 139 * k;
            unsigned s = r[0] | r[1] << 8;
            unsigned l = r[2] | r[3] << 8;
            // An assertion that stops the test, since the next line reads text[s] and must not go
            // past the end.
            ASSERT_LT(s + l, text.size()) << "message " << k;
            EXPECT_EQ(text[s], '\n') << "message " << k;
            EXPECT_GE(r[4], 1) << "message " << k;
            EXPECT_LE(r[4], 6) << "message " << k;
            EXPECT_EQ(r[5] % 9, 0) << "message " << k;
            EXPECT_EQ(r[126] % 2, 0) << "message " << k;
        }
    }
    // The page number has two digits in the file names, so pages 1 to 9 get a leading zero. Pages
    // without a source are passed over.
    for (int page = 1; page <= 20; ++page) {
        std::string n = (page < 10 ? "0" : "") + std::to_string(page);
        if (fs::exists(kContent + "/pages/SEITE" + n + ".txt")) {
            std::string file = out + "/SEITE" + n + ".DAT";
            ASSERT_TRUE(fs::exists(file)) << file;
            EXPECT_GT(fs::file_size(file), 0u);
            EXPECT_EQ(fs::file_size(file) % 81, 0u) << file;
        }
    }
}

// The tool itself: a faulty source gives "file:line: message" on stderr and a failing exit.
TEST(KwdataRun, CommandLineReportsAndFails) {
    if (!fs::exists(std::string(KW_BIN_DIR) + "/kwdata")) {
        GTEST_SKIP() << "kwdata is not built (cmake --build ... --target kwdata)";
    }
    std::string content = tempDir("cli_in");
    std::string out = tempDir("cli_out");
    writeFile(content + "/shares.txt", readFile(kData + "/shares_bad.txt"));
    std::string err = out + "/stderr.txt";
    // The two runs write to folders of their own, so a file from the partial run cannot be taken
    // for output of the strict one.
    std::string cmd =
        std::string(KW_BIN_DIR) + "/kwdata --partial " + content + " " + out + "/partial 2>" + err;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    // The redirection replaces stderr.txt, so the text read afterwards comes from the strict run
    // alone.
    cmd = std::string(KW_BIN_DIR) + "/kwdata " + content + " " + out + "/strict 2>" + err;
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::string text = readFile(err);
    EXPECT_NE(text.find(content + "/shares.txt:5: start price \"800\""), std::string::npos) << text;
    EXPECT_NE(text.find(content + "/news.txt: missing"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(out + "/strict/AKTIERUN.DAT"));
}
