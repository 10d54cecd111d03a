// Portfolio manager scenarios: RUN headless from the main menu with key scripts, checking the
// depot files, the screens and the printer's spool files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that CR LF pairs, form feeds and zero bytes arrive unchanged for the byte
// comparisons. A file that cannot be opened gives an empty string, not an error, so checks for
// missing text need a size or content check beside them.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends each string with CR LF, the last one too. An empty string therefore becomes a blank line on
// the expected page.
std::string lines(std::initializer_list<std::string> ls) {
    std::string out;
    for (const std::string& l : ls) {
        out += l + "\r\n";
    }
    return out;
}

// The parentheses matter: braces would choose the initializer-list constructor and give the two
// characters "O-" instead of 79 dashes.
const std::string kDashes(79, '-');

// Shared by the first and the last print job, because the working date and the owner stay the same
// through the session.
std::string shareListHeader() {
    return lines({kDashes,
                  "  AKTIENLISTE Seite:   1  -  Datum:  05.03.1990  -  Inhaber: Max Muster", "",
                  "  Aktiengesellschaft      Im Bestand  Stopkurs  Kursziel  Dividende  gekauft am"
                  "    Datum",
                  kDashes, ""});
}

// A whole session: a new depot, two shares bought, one extended, prices and a dividend
// booked, all four lists printed, everything sold and the share list printed again.
const char* const kSession = R"(
wait:100 "2" "05.03.1990" Enter
Right Down Down Enter "c:\depot1" Enter
"Max Muster" Down "Hauptstr. 1" Down "1000 Berlin" Down "geheim" F7
Right Enter "geheim" Enter
Enter "ALPHA AG" Down "01.03.1990" Down "100" Down "50" Down "90" Down "45" F7
Down Enter "BETA" Down "02.03.1990" Down "20" Down "30" Down Down "35" F7
Enter "03.03.1990" Down "50" Down "60" F7
Down Down Down Enter
Down Down Enter "geheim" Enter "70" F7 "35" F7
Down Down Down Enter "geheim" Enter Enter "12.50" F7 Down Down Enter
shot:aktien
Right Enter "geheim" Enter wait:1000
Down Enter "geheim" Enter wait:1000
Down Down Enter "geheim" Enter wait:1000
Down Down Down Enter "geheim" Enter wait:1000
Left Down Enter "geheim" Enter
Enter "150" F7
Down Enter "20" F7
Down Down Enter
Right Enter "geheim" Enter wait:1000
Right Enter wait:100 Esc
)";

}  // namespace

TEST(PortfolioScenario, SessionFromTheMainMenuBooksAndPrints) {
    std::string drive = scenario::makeDriveDir(true);
    scenario::Result r = scenario::runGame(drive, {"HD", "C", "VGA"}, kSession);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    // The user file byte for byte: the password in its three parts.
    std::string user = slurp(fs::path(drive) / "DEPOT1" / "BENUTZER.DAT");
    // The record has a fixed size, so the offsets below hold whatever the length of the entries.
    // Checking the size first also keeps the substr calls in range.
    ASSERT_EQ(user.size(), 159u);
    // Strings are stored with a length byte in front: 0x0A is 10, the length of "Max Muster".
    EXPECT_EQ(user.substr(0, 11), "\x0aMax Muster");
    EXPECT_EQ(user.substr(21, 4), "\x03geh");
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \x03 escape. The same holds for the "C" after \x09 below.
    EXPECT_EQ(user.substr(56, 4),
              "\x03"
              "eim");
    // The six letters of "geheim" fill two parts of three, so the third part holds two spaces with
    // a length byte of 2.
    EXPECT_EQ(user.substr(91, 3), std::string("\x02  ", 3));
    EXPECT_EQ(user.substr(94, 10),
              "\x09"
              "C:\\DEPOT1");
    EXPECT_EQ(r.textlog.find("geheim"), std::string::npos) << "the password is never shown";

    // Both shares were sold out: each file is reset to its name.
    for (const char* f : {"ALPHA-AG.DPT", "BETA.DPT"}) {
        std::string bytes = slurp(fs::path(drive) / "DEPOT1" / f);
        ASSERT_EQ(bytes.size(), 13219u) << f;
        // Bytes before offset 26 are left out since they hold the name. A short file would also
        // find nothing here, which is why the size is asserted first.
        EXPECT_EQ(bytes.find_first_not_of('\0', 26), std::string::npos) << f;
    }

    // Taken in the middle of the session, after the purchases and the dividend but before the
    // sales.
    std::string screen = slurp(fs::path(r.shots) / "aktien.txt");
    EXPECT_NE(screen.find("│ Aktien kaufen    │"), std::string::npos);
    EXPECT_NE(screen.find("05.03.1990 ║"), std::string::npos) << "the working date in the bar";

    fs::path spool = r.printer;
    const std::string alpha = "  ALPHA AG                 ";
    const std::string beta = "  BETA                     ";
    // Jobs in the order the script prints them. ALPHA shows 100 + 50 = 150 shares and the date of
    // the second purchase. BETA's target was left blank and counts as 0.00, so its price of 35
    // exceeds it; its price equal to the stop of 35 is also listed. ALPHA at 70 lies between 45
    // and 90 and appears in neither proposal. After the sales both names stay listed with zeros
    // and no date. Text bytes are code page 437, as in \x81 for ü.
    const std::string expected[] = {
        shareListHeader() +
            lines({alpha + "     150      45.00     90.00     12.50   03.03.1990",
                   beta + "      20      35.00      0.00      0.00   02.03.1990"}) +
            "\x0c\r\n",
        lines({kDashes, "  KURSLISTE   Seite:   1 - Datum:  05.03.1990  -  Benutzer: Max Muster",
               "", "  Aktiengesellschaft      Im Bestand   aktueller Kurs   Stopkurs   Kursziel",
               kDashes, "", alpha + "       150           70.00        45.00      90.00",
               beta + "        20           35.00        35.00       0.00"}) +
            "\x0c\r\n",
        lines({kDashes, "  VERKAUFVORSCHLAG f\x81r:   Aktueller Kurs kleiner Stopkurs", "",
               "  - Seite:  1    - Stand: 05.03.1990    - Inhaber: Max Muster",
               "  Aktiengesellschaft        Im Bestand    aktueller Kurs   Stopkurs", kDashes, "",
               beta + "        20           35.00        35.00"}) +
            "\x0c\r\n",
        lines({kDashes,
               "  VERKAUFVORSCHLAG f\x81r:   Aktueller Kurs gr\x94\xe1"
               "er Kursziel",
               "", "  - Seite:  1    - Stand: 05.03.1990    - Inhaber: Max Muster",
               "  Aktiengesellschaft        Im Bestand    aktueller Kurs   Kursziel", kDashes, "",
               beta + "        20           35.00         0.00"}) +
            "\x0c\r\n",
        shareListHeader() +
            lines({alpha + "       0       0.00      0.00      0.00   ",
                   beta + "       0       0.00      0.00      0.00   "}) +
            "\x0c\r\n",
    };
    // Spool numbers start at 1, so expected[0] belongs to LPT1-0001.PRN.
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "LPT1-%04d.PRN", i + 1);
        EXPECT_EQ(slurp(spool / name), expected[i]) << name;
    }
    // Leaving the program after the fifth list must not start another job.
    EXPECT_FALSE(fs::exists(spool / "LPT1-0006.PRN"));
    // Each job's readable copy: the price list in UTF-8, its page ending in a form feed line.
    std::string text = slurp(spool / "LPT1-0003.txt");
    EXPECT_NE(text.find("\n  VERKAUFVORSCHLAG für:   Aktueller Kurs kleiner Stopkurs\n"),
              std::string::npos);
    // The copy has plain LF line ends where the spool file has CR LF, hence "\n\f\n" after the
    // last row.
    EXPECT_TRUE(text.ends_with("35.00        35.00\n\f\n")) << text;
}

TEST(PortfolioScenario, ProtectedEntryWithoutDepotAndABadShareName) {
    std::string drive = scenario::makeDriveDir(true);
    // Esc skips the working date, and the first protected entry is tried before a depot exists.
    // The depot made next has no password, so a bare Enter opens it for the share name with path
    // parts.
    const char* keys = R"(
wait:100 "2" Esc
Right Right Enter shot:nodepot Enter
Left Down Down Enter "c:\d" Enter "Max" F7
Right Enter Enter
Enter "..\..\X" F7 shot:badname Enter Esc
Down Enter
Right Right Enter wait:100 Esc
)";
    scenario::Result r = scenario::runGame(drive, {"HD", "C", "VGA"}, keys);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string noDepot = slurp(fs::path(r.shots) / "nodepot.txt");
    EXPECT_NE(noDepot.find("FEHLER"), std::string::npos);
    EXPECT_NE(noDepot.find("Es wurde noch kein Verzeichnis bestimmt !"), std::string::npos);
    // The missing directory must be reported before the password is asked for.
    EXPECT_EQ(noDepot.find("Passwort"), std::string::npos);
    // Pins the position and the attribute of the message as well as its text.
    EXPECT_FALSE(scenario::grepLines(r.textlog, "col=6 row=21 attr=DE |Es wurde").empty());

    std::string bad = slurp(fs::path(r.shots) / "badname.txt");
    EXPECT_NE(bad.find("Suchpfad nicht gefunden !"), std::string::npos);
    std::vector<std::string> inDepot;
    for (const auto& e : fs::directory_iterator(fs::path(drive) / "D")) {
        inDepot.push_back(e.path().filename().string());
    }
    // The refused name must leave no share file in the depot; the next check looks for one in the
    // drive's root, where the ".." parts lead.
    EXPECT_EQ(inDepot, std::vector<std::string>{"BENUTZER.DAT"});
    EXPECT_FALSE(fs::exists(fs::path(drive) / "X.DPT"));
}

// A new depot on a full disk ends with the disk-full message and leaves nothing behind: no
// user file cut short that would lock the depot, no empty directory that would refuse the path.
TEST(PortfolioScenario, NewDepotOnAFullDiskCanBeMadeAgain) {
    std::string drive = scenario::makeDriveDir(true);
    // Both runs use the same keys and path, so the second succeeds only if the first left nothing
    // in the way. The closing newline separates the keys appended later.
    const std::string newDepot =
        "wait:100 \"2\" Enter Right Down Down Enter \"c:\\neu\" Enter \"Max\" Down Down Down "
        "\"pw\" "
        "F7\n";
    // The arguments are spelled out here to add the space limit. 100 free bytes are fewer than the
    // 159 of the user file, so it cannot be written whole.
    std::vector<std::string> args = {"--free-bytes", "C=100", "--drive", "C=" + drive, "--cwd",
                                     "C:\\",         "HD",    "C",       "VGA"};
    scenario::Result full = scenario::run("RUN", args, newDepot);
    // A full disk ends the program with a message and exit code 0, not as a crash.
    ASSERT_EQ(full.exitCode, 0) << full.err;
    EXPECT_NE(full.out.find("Nicht genügend Platz auf Diskette bzw. Festplatte"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(drive) / "NEU"));

    // Runs on the same drive directory without the limit, then opens the new depot with its
    // password.
    scenario::Result again =
        scenario::runGame(drive, {"HD", "C", "VGA"}, newDepot + "Right Enter \"pw\" Enter shot:in");
    ASSERT_EQ(fs::file_size(fs::path(drive) / "NEU" / "BENUTZER.DAT"), 159u) << again.err;
    std::string inside = slurp(fs::path(again.shots) / "in.txt");
    EXPECT_NE(inside.find("Aktiendatei"), std::string::npos) << "the password opens the depot";
}
