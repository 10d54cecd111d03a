// Portfolio manager: the four printed lists byte for byte, page breaks, the sell-suggestion
// filters, a printer that is not ready and a key that stops the printing.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/textcon.h"
#include "portfolio/portfolio.h"
#include "support/tempdrive.h"
#include "tui/tui.h"

namespace {

std::deque<keyboard::Key> keys;
std::vector<std::string> errorLines;  // row 21 whenever the program waited for a key

// Each wait first copies row 21 into errorLines, so entry n is what stood there when the program
// asked for its n-th key. A wait with no key queued throws, which fails the test instead of
// letting it hang.
void rigWaitForKey() {
    std::string line;
    for (int x = 1; x <= 80; ++x) {
        line += static_cast<char>(textcon::getCell(x, 21).ch);
    }
    errorLines.push_back(line);
    if (keys.empty()) {
        throw std::runtime_error("the program waits for a key the test did not give");
    }
    keyboard::push(keys.front());
    keys.pop_front();
}
void rigPoll() {}
// Virtual time: it moves only when the program calls the delay hook, so waits cost no real time.
// SetUp does not set it back, so a test may use differences but not the absolute value.
uint32_t clockMs = 0;
void rigDelay(uint32_t ms) {
    clockMs += ms;
}
uint32_t rigMillis() {
    return clockMs;
}
// Seconds since 1970 for 5 March 1990, 10:00 UTC, the same day that SetUp passes to setDepot.
int64_t rigStartTime() {
    return 636631200;
}
void rigSound(uint32_t) {}
void rigShutdown() {}
// Filled by position, so the order must follow the fields of backend::Backend. Several hooks share
// a signature (rigDelay and rigSound, for example), and swapping those would still compile.
const backend::Backend kRig = {"test",    rigWaitForKey, rigPoll,  rigDelay,
                               rigMillis, rigStartTime,  rigSound, rigShutdown};

// Binary mode keeps the CR LF pairs and form feeds that the comparisons depend on. A file that
// cannot be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a share with no purchases. A current price of 0.0 books no price at all, so priceCount
// stays 0; any other value goes into slot 1, because the arrays count from 1.
portfolio::DepotShareRecord makeShare(const std::string& name, int held, double stop, double target,
                                      double current) {
    portfolio::DepotShareRecord r;
    r.shareName = tui::padRight(name, 25);
    r.quantityHeld = static_cast<int16_t>(held);
    r.stopPrice = stop;
    r.targetPrice = target;
    if (current != 0.0) {
        r.priceCount = 1;
        r.prices[1] = {current, "04.03.1990"};
    }
    return r;
}

class PortfolioLists : public ::testing::Test {
  protected:
    void SetUp() override {
        keys.clear();
        errorLines.clear();
        backend::select(&kRig);
        keyboard::reset();
        textcon::reset();
        tui::detectScreen();
        tui::initWindows();
        // Drops a depot chosen by an earlier test, so it has to come before setDepot.
        portfolio::resetManager();
        drive.makeHostDir("AKTIEN");
        portfolio::setDepot("C:\\AKTIEN", "05.03.1990");
        portfolio::UserRecord holder;
        holder.name = "Max Muster";
        portfolio::setCurrentUser(holder);
        // Closes a job that may still be open before the output is pointed at this test's own
        // spool directory.
        printer::endJob();
        printer::setStatus(printer::StatusReady);
        printer::setDestination(spool.path);
    }
    void TearDown() override {
        printer::endJob();
        printer::setStatus(printer::StatusReady);
        // A test that failed inside a dialog can leave windows open; they are closed one at a time
        // before the window system is shut down.
        while (tui::activeWindow() > 0) {
            tui::closeWindow();
        }
        tui::doneWindows();
        backend::select(nullptr);
    }
    // The three shares the expected printouts in tests/data/portfolio were written for.
    void threeShares() {
        // The current price 70 lies between stop 45 and target 90, so ALPHA appears in neither
        // sell list.
        portfolio::DepotShareRecord alpha = makeShare("ALPHA AG", 150, 45.0, 90.0, 70.0);
        alpha.dividendTotal = 3.0;
        alpha.purchaseCount = 2;
        alpha.purchases[1] = {"01.03.1990", 100, 50.0};
        alpha.purchases[2] = {"02.03.1990", 50, 60.0};
        portfolio::writeShareFile("ALPHA-AG.DPT", alpha);
        // current price equal to the stop price, no target price
        portfolio::DepotShareRecord beta = makeShare("BETA", 20, 35.0, 0.0, 35.0);
        beta.dividendTotal = 12.5;
        beta.purchaseCount = 1;
        beta.purchases[1] = {"01.02.1990", 20, 30.0};
        portfolio::writeShareFile("BETA.DPT", beta);
        // no price and no stop price: listed among the stops (0 <= 0)
        portfolio::writeShareFile("GAMMA.DPT", makeShare("GAMMA", 0, 0.0, 50.0, 0.0));
    }
    // Everything printed since SetUp, all jobs in order.
    std::string printed() {
        printer::endJob();
        std::string all;
        for (const std::string& name : spoolFiles()) {
            all += slurp(spool.path + "/" + name);
        }
        return all;
    }
    // Probes the numbers 1 to 99 instead of reading the directory, which yields the names in job
    // order. A job numbered above 99 would not be seen.
    std::vector<std::string> spoolFiles() {
        std::vector<std::string> names;
        for (int i = 1; i < 100; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "LPT1-%04d.PRN", i);
            if (std::ifstream(spool.path + "/" + name).good()) {
                names.push_back(name);
            }
        }
        return names;
    }
    // Both members are built before SetUp and destroyed after TearDown, so drive and spool
    // directory exist through the whole test.
    tempdrive::TempDrive drive{'C'};
    tempdrive::TempDir spool;
};

std::string expected(const char* file) {
    return slurp(std::string(KW_TEST_DATA) + "/portfolio/" + file);
}

}  // namespace

TEST_F(PortfolioLists, EachListMatchesItsExpectedPrintout) {
    threeShares();
    struct Case {
        void (*print)();
        const char* file;
    };
    const Case cases[] = {
        {portfolio::printShareList, "aktienliste.prn"},
        {portfolio::printPriceList, "kursliste.prn"},
        {portfolio::printStopList, "stopkursliste.prn"},
        {portfolio::printTargetList, "kurszielliste.prn"},
    };
    for (const Case& c : cases) {
        c.print();
        std::string want = expected(c.file);
        // A missing reference file reads as an empty string, which would equal the text of a
        // missing job file; this check rules that out.
        ASSERT_FALSE(want.empty()) << c.file;
        EXPECT_EQ(slurp(printer::lastJobFile()), want) << c.file;
        EXPECT_EQ(tui::activeWindow(), 0) << "the waiting window is closed";
    }
    EXPECT_EQ(spoolFiles().size(), 4u) << "one job per list";
}

TEST_F(PortfolioLists, EmptyDepotAndNoQualifyingShareGiveOnlyTheFinalFormFeed) {
    portfolio::printShareList();
    EXPECT_EQ(printed(), "\x0c\r\n");
    // 50 is above the stop 10 and below the target 100, so the share qualifies for neither list.
    portfolio::writeShareFile("A.DPT", makeShare("A", 1, 10.0, 100.0, 50.0));
    portfolio::printStopList();
    portfolio::printTargetList();
    // Three jobs by now: the share list of the empty depot from above, then the two sell lists
    // without a row.
    EXPECT_EQ(printed(), "\x0c\r\n\x0c\r\n\x0c\r\n");
}

TEST_F(PortfolioLists, FortyOneLinesAPageThenAFormFeedAndTheNextHeader) {
    for (int i = 1; i <= 45; ++i) {
        char name[16];
        // Two digits with a leading zero make name order the same as creation order, up to S45.
        std::snprintf(name, sizeof name, "S%02d", i);
        portfolio::writeShareFile(std::string(name) + ".DPT", makeShare(name, i, 0, 0, 10.0));
    }
    portfolio::printShareList();
    std::string out = printed();
    const std::string dashes = std::string(79, '-') + "\r\n";
    auto header = [&](int page) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "  AKTIENLISTE Seite: %3d  -  Datum:  05.03.1990  -  Inhaber: Max Muster\r\n",
                      page);
        return dashes + line + "\r\n" +
               "  Aktiengesellschaft      Im Bestand  Stopkurs  Kursziel  Dividende  gekauft am"
               "    Datum\r\n" +
               dashes + "\r\n";
    };
    // S01 plus 22 blanks fills the 25-character name column. These shares have no purchase, so the
    // row ends in blanks where a purchase date would stand.
    auto shareLine = [](int i) {
        char line[128];
        std::snprintf(line, sizeof line, "  S%02d%22s   %5d       0.00      0.00      0.00   \r\n",
                      i, "", i);
        return std::string(line);
    };
    std::string want = header(1);
    for (int i = 1; i <= 41; ++i) {
        want += shareLine(i);
    }
    want += "\x0c";  // the page break has no line end
    want += header(2);
    for (int i = 42; i <= 45; ++i) {
        want += shareLine(i);
    }
    // Unlike a page break, the form feed that closes the job is followed by CR LF.
    want += "\x0c\r\n";
    EXPECT_EQ(out, want);
}

TEST_F(PortfolioLists, StopAndTargetBoundariesCount) {
    struct Case {
        double current, stop, target;
        bool inStop, inTarget;
    };
    const Case cases[] = {
        {35.0, 35.0, 0.0, true, true},      // equal to the stop; no target: always listed
        {35.01, 35.0, 35.01, false, true},  // equal to the target
        {34.99, 35.0, 35.0, true, false},  {0.0, 0.0, 10.0, true, false},  // no price, no stop
        {10.0, 0.0, 10.5, false, false},  // no stop: listed only without a price
    };
    for (const Case& c : cases) {
        // The same file is rewritten each round, so the depot holds one share. It is a stop
        // suggestion when current <= stop (34.99 against 35) and a target suggestion when current
        // >= target (35.01 against 35.01).
        portfolio::writeShareFile("X.DPT", makeShare("X", 1, c.stop, c.target, c.current));
        portfolio::printStopList();
        // A list without rows is just form feed, CR and LF, three bytes; anything longer contains
        // the share.
        EXPECT_EQ(slurp(printer::lastJobFile()).size() > 3, c.inStop) << c.current;
        portfolio::printTargetList();
        EXPECT_EQ(slurp(printer::lastJobFile()).size() > 3, c.inTarget) << c.current;
    }
}

TEST_F(PortfolioLists, PrinterNotReadyShowsTheErrorAndPrintsNothing) {
    threeShares();
    struct Case {
        uint8_t status;
        const char* message;  // nullptr: the window without message
    };
    const Case cases[] = {
        {0x00, "Drucker nicht online !"},        {0x80, "Drucker nicht online !"},
        {0x30, "Drucker nicht angeschlossen !"}, {0xA0, "Kein Papier eingelegt !"},
        {0xB0, "Kein Papier eingelegt !"},       {0xB8, "Drucker nicht eingeschaltet !"},
        {0xC8, "Drucker nicht eingeschaltet !"}, {0x08, nullptr},
    };
    for (const Case& c : cases) {
        printer::setStatus(c.status);
        errorLines.clear();
        keys.push_back({'x', 0x2D});  // only Enter closes the error window
        keys.push_back({13, 28});
        portfolio::printPriceList();
        // One wait for 'x' and one for Enter show that 'x' left the window open. It is an ASSERT
        // because errorLines[0] is read next.
        ASSERT_EQ(errorLines.size(), 2u);
        if (c.message != nullptr) {
            EXPECT_NE(errorLines[0].find(c.message), std::string::npos) << int(c.status);
        } else {
            EXPECT_EQ(errorLines[0].find("Drucker"), std::string::npos) << int(c.status);
        }
    }
    printer::setStatus(0x10);  // busy but selected counts as ready
    portfolio::printPriceList();
    // A count of one also proves that the eight refused attempts above created no job file.
    EXPECT_EQ(spoolFiles().size(), 1u);
    EXPECT_EQ(slurp(printer::lastJobFile()), expected("kursliste.prn"));
}

TEST_F(PortfolioLists, AKeyStopsThePrintingAndIsTakenAway) {
    threeShares();
    // The key is already in the buffer when printing starts, so not even the page header comes
    // out, only the closing form feed.
    keyboard::push({27, 1});
    portfolio::printShareList();
    EXPECT_EQ(printed(), "\x0c\r\n");
    // A key left behind would be taken as input by whatever the program asks next.
    EXPECT_TRUE(keyboard::bufferEmpty());
}
