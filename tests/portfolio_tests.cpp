// Portfolio manager: the bytes of BENUTZER.DAT and of a share file, the bookings and their
// refusals, the password check and the menu, driven by keys through a test backend.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/backend.h"
#include "platform/dosfs.h"
#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "portfolio/portfolio.h"
#include "support/tempdrive.h"
#include "tui/tui.h"

namespace {

// ---- a backend that hands the program the test's keys one by one ----

struct Step {
    // Ignored when check is set.
    keyboard::Key key{0, 0};
    std::function<void()> check;  // run instead of giving a key when set
};
struct Rig {
    // Virtual milliseconds, advanced only by rigDelay, so tone lengths are exact and waiting takes
    // no real time.
    uint32_t now = 0;
    std::deque<Step> steps;
    // Finished tones as (frequency in Hz, length in ms), in the order they ended.
    std::vector<std::pair<uint32_t, uint32_t>> tones;
    // The tone sounding now, 0 for silence; since holds the time it began.
    uint32_t hz = 0;
    uint32_t since = 0;
};
Rig rig;

// Runs the checks queued before the next key, then hands over that one key. A check therefore sees
// the screen as it stands when the program waits, with the earlier keys already processed. A check
// must be followed by a key, because this wait still needs one; with none left it throws, so the
// test fails instead of hanging.
void rigWaitForKey() {
    while (!rig.steps.empty() && rig.steps.front().check) {
        // Moved out and removed before the call, so the step is gone even if the check throws or
        // queues further steps.
        std::function<void()> check = std::move(rig.steps.front().check);
        rig.steps.pop_front();
        check();
    }
    if (rig.steps.empty()) {
        throw std::runtime_error("the program waits for a key the test did not give");
    }
    keyboard::push(rig.steps.front().key);
    rig.steps.pop_front();
}
void rigPoll() {}
void rigDelay(uint32_t ms) {
    rig.now += ms;
}
uint32_t rigMillis() {
    return rig.now;
}
int64_t rigStartTime() {
    return 636631200;
}  // Monday 5 March 1990, 10:00
// A tone is recorded when the next call ends it. With 2900 at time 100, a delay of 70 and then 0,
// the entry is {2900, 70}. A tone that is never ended does not appear in tones.
void rigSound(uint32_t hz) {
    if (rig.hz != 0) {
        rig.tones.emplace_back(rig.hz, rig.now - rig.since);
    }
    rig.hz = hz;
    rig.since = rig.now;
}
void rigShutdown() {}
// Filled by position in the field order of backend::Backend. Poll and shutdown do nothing, and the
// start time is fixed so that "today" is the same on every run.
const backend::Backend kRig = {"test",    rigWaitForKey, rigPoll,  rigDelay,
                               rigMillis, rigStartTime,  rigSound, rigShutdown};

// A key is a character code and a scan code. Cursor and function keys have character 0 and are
// told apart by the scan code alone.
const keyboard::Key kEnter{13, 28};
const keyboard::Key kEsc{27, 1};
const keyboard::Key kUp{0, 72};
const keyboard::Key kDown{0, 80};
const keyboard::Key kLeft{0, 75};
const keyboard::Key kRight{0, 77};
const keyboard::Key kF1{0, 59};
const keyboard::Key kF3{0, 61};
const keyboard::Key kF7{0, 65};

void key(keyboard::Key k) {
    rig.steps.push_back(Step{k, nullptr});
}
// Each character gets the same scan code 0x1E, so the tests rely on the program recognising typed
// text by its character code.
void type(const std::string& text) {
    for (char c : text) {
        key(keyboard::Key{static_cast<uint8_t>(c), 0x1E});
    }
}
// Queues a check that runs once the keys before it have been used up and the program waits again.
// Put a key after it.
void then(std::function<void()> check) {
    rig.steps.push_back(Step{{0, 0}, std::move(check)});
}

// Columns and rows count from 1 and x2 is included: row(14, 53, 58) gives six characters.
std::string row(int y, int x1 = 1, int x2 = 80) {
    std::string out;
    for (int x = x1; x <= x2; ++x) {
        out += static_cast<char>(textcon::getCell(x, y).ch);
    }
    return out;
}
// The line feed after each row keeps a search from matching text that runs across two rows.
std::string screenText() {
    std::string out;
    for (int y = 1; y <= 25; ++y) {
        out += row(y) + "\n";
    }
    return out;
}
// Takes the column first, whereas row() takes the row first.
uint8_t attrAt(int x, int y) {
    return textcon::getCell(x, y).attr;
}

// Counts the 800 Hz tones, which sound when a password is rejected. The input editor's beep is
// 1000 Hz and is counted by fieldBeeps.
int bells() {
    int n = 0;
    for (const auto& t : rig.tones) {
        n += t.first == 800 ? 1 : 0;
    }
    return n;
}

// Puts a length-prefixed text into a hand-made record.
void putText(std::vector<uint8_t>& b, size_t at, const std::string& text) {
    // Only the length byte and the characters are written. The rest of the field keeps what the
    // caller filled in, zeros in the expected records, and the buffer must be long enough because
    // nothing here checks it.
    b[at] = static_cast<uint8_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        b[at + 1 + i] = static_cast<uint8_t>(text[i]);
    }
}
void putBytes(std::vector<uint8_t>& b, size_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t v : bytes) {
        b[at++] = v;
    }
}

class Portfolio : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh rig drops keys, tones and clock time left by the test before.
        rig = Rig{};
        backend::select(&kRig);
        keyboard::reset();
        // One test switches to monochrome, and the setting lives outside the fixture, so it is set
        // back before the screen is detected.
        textcon::setMonochrome(false);
        textcon::reset();
        tui::detectScreen();
        tui::initWindows();
        // Forgets the depot of an earlier test and must come before setDepot. Tests of the path
        // dialogs or the menu call it again to start with no depot.
        portfolio::resetManager();
        drive.makeHostDir("AKTIEN");
        portfolio::setDepot("C:\\AKTIEN", "05.03.1990");
    }
    void TearDown() override {
        // Windows stay open when a test throws in the middle of a dialog; they are closed before
        // the window system goes down.
        while (tui::activeWindow() > 0) {
            tui::closeWindow();
        }
        tui::doneWindows();
        backend::select(nullptr);
    }
    // Queue the keys first, then call this. Too few keys throw in rigWaitForKey and too many fail
    // here, so a script has to match the program's waits exactly.
    void run(const std::function<void()>& action) {
        action();
        EXPECT_TRUE(rig.steps.empty()) << "keys left over";
    }
    void writeShare(const std::string& file, const portfolio::DepotShareRecord& r) {
        portfolio::writeShareFile(file, r);
    }
    portfolio::DepotShareRecord share(const std::string& file) {
        return portfolio::readShareFile(file);
    }
    tempdrive::TempDrive drive{'C'};
};

// A share with two purchases and three prices. Quantity and average are stored as given and not
// derived from the purchases, so a test can set up any combination; 150 and 55.0 are the values
// that fit them.
portfolio::DepotShareRecord holding(int quantity, double average, double current) {
    portfolio::DepotShareRecord r;
    r.shareName = tui::padRight("ALPHA AG", 25);
    r.quantityHeld = static_cast<int16_t>(quantity);
    r.purchaseCount = 2;
    r.purchases[1] = {"01.03.1990", 100, 50.0};
    r.purchases[2] = {"02.03.1990", 50, 60.0};
    r.averagePrice = average;
    r.priceCount = 3;
    r.prices[1] = {50.0, "01.03.1990"};
    r.prices[2] = {60.0, "02.03.1990"};
    r.prices[3] = {current, "04.03.1990"};
    r.stopPrice = 45.0;
    r.targetPrice = 90.0;
    r.dividendTotal = 3.0;
    return r;
}

}  // namespace

// ---- BENUTZER.DAT ----

TEST(PortfolioUserFile, RecordBytesMatchTheHandMadeLayout) {
    // The fields follow each other without gaps, each with a length byte: name 1+20 at 0, password
    // part 1+3 at 21, street 1+30 at 25, second part 1+3 at 56, city 1+30 at 60, third part 1+2 at
    // 91, path 1+64 at 94, which ends at 159.
    std::vector<uint8_t> expected(159, 0);
    putText(expected, 0, "Max Muster");
    putText(expected, 21, "ab ");  // a two-character password: part 1 "ab "
    putText(expected, 25,
            "Hauptstra\xe1"
            "e 1");
    // The password is filled up with blanks to eight characters and cut into 3, 3 and 2, so the
    // second and third parts of "ab" are blank.
    putText(expected, 56, "   ");
    putText(expected, 60, "1000 Berlin");
    putText(expected, 91, "  ");
    putText(expected, 94, "C:\\AKTIEN");

    portfolio::UserRecord u;
    u.name = "Max Muster";
    u.street =
        "Hauptstra\xe1"
        "e 1";
    u.city = "1000 Berlin";
    u.path = "C:\\AKTIEN";
    portfolio::setPassword(u, "ab");
    // The 0xEE filling exposes any byte that encodeUser does not write: unused field ends have to
    // come out as zero.
    std::vector<uint8_t> bytes(portfolio::userRecordSize, 0xEE);
    portfolio::encodeUser(u, bytes.data());
    EXPECT_EQ(bytes, expected);

    portfolio::UserRecord back = portfolio::decodeUser(expected.data());
    EXPECT_EQ(back.name, "Max Muster");
    EXPECT_EQ(back.city, "1000 Berlin");
    EXPECT_EQ(back.path, "C:\\AKTIEN");
    // The padding blanks are dropped again when the parts are joined.
    EXPECT_EQ(portfolio::storedPassword(back), "ab");
}

TEST(PortfolioUserFile, PasswordPartsOfAnEightCharacterPassword) {
    portfolio::UserRecord u;
    portfolio::setPassword(u, "Geheim12");
    EXPECT_EQ(u.passwordPart1, "Geh");
    EXPECT_EQ(u.passwordPart2, "eim");
    EXPECT_EQ(u.passwordPart3, "12");
    portfolio::setPassword(u, "");
    EXPECT_EQ(portfolio::storedPassword(u), "") << "eight blanks stored, empty password";
}

TEST(PortfolioUserFile, LengthBytesOverTheirFieldAreClamped) {
    // With each length byte at 255, decoding has to cut every text to its field size instead of
    // reading into the next field.
    std::vector<uint8_t> garbage(159, 0xFF);
    portfolio::UserRecord u = portfolio::decodeUser(garbage.data());
    EXPECT_EQ(u.name.size(), 20u);
    EXPECT_EQ(u.passwordPart1.size(), 3u);
    EXPECT_EQ(u.street.size(), 30u);
    EXPECT_EQ(u.passwordPart3.size(), 2u);
    EXPECT_EQ(u.path.size(), 64u);
}

// ---- the share file ----

TEST(PortfolioShareFile, RecordBytesMatchTheHandMadeLayout) {
    // The name takes 1+30 bytes, followed by three 16-bit numbers from 31 and four 6-byte reals
    // from 37. Then come 365 purchases of 19 bytes from 61 to 6995 and 365 prices of 17 bytes from
    // 6996 to 13200. The gain is at 13207 and the loss at 13213.
    std::vector<uint8_t> expected(13219, 0);
    putText(expected, 0, "ALPHA AG                 ");             // padded to 25
    putBytes(expected, 31, {0x96, 0x00, 0x02, 0x00, 0x02, 0x00});  // 150 held, 2, 2
    putBytes(expected, 37, {0x82, 0, 0, 0, 0, 0x40});              // dividend 3.0
    putBytes(expected, 43, {0x86, 0, 0, 0, 0, 0x34});              // stop 45.0
    putBytes(expected, 49, {0x87, 0, 0, 0, 0, 0x34});              // target 90.0
    // The 6-byte Turbo Pascal real: the first byte is the exponent plus 129, the last holds the
    // sign and the top mantissa bits without the leading 1. 55 = 1.71875 * 32, so the exponent is
    // 5 + 129 = 0x86 and 0.71875 * 128 = 92 = 0x5C.
    putBytes(expected, 55, {0x86, 0, 0, 0, 0, 0x5C});              // average 55.0
    putText(expected, 61, "01.03.1990");                           // purchase 1
    // A purchase is date (11 bytes), quantity (2, low byte first) and price (6), hence the step of
    // 19.
    putBytes(expected, 72, {100, 0, 0x86, 0, 0, 0, 0, 0x48});      // 100 at 50.0
    putText(expected, 61 + 19, "02.03.1990");                      // purchase 2
    putBytes(expected, 72 + 19, {50, 0, 0x86, 0, 0, 0, 0, 0x70});  // 50 at 60.0
    // In a price entry the value comes before the date: 6 + 11 = 17 bytes per entry.
    putBytes(expected, 6996, {0x86, 0, 0, 0, 0, 0x48});            // price 1: 50.0
    putText(expected, 7002, "01.03.1990");
    putBytes(expected, 6996 + 17, {0x86, 0, 0, 0, 0, 0x70});  // price 2: 60.0
    putText(expected, 7002 + 17, "02.03.1990");
    putBytes(expected, 13207, {0x89, 0, 0, 0, 0, 0x16});  // gain 300.0
    putBytes(expected, 13213, {0x81, 0, 0, 0, 0, 0x40});  // loss 1.5

    portfolio::DepotShareRecord r = holding(150, 55.0, 0.0);
    // The expected bytes hold two prices, so the third one from holding() is taken out again, both
    // the count and the slot.
    r.priceCount = 2;
    r.prices[3] = {};
    r.gainTotal = 300.0;
    r.lossTotal = 1.5;
    std::vector<uint8_t> bytes(portfolio::shareRecordSize, 0xEE);
    portfolio::encodeShare(r, bytes.data());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Stops at the first wrong byte and names its offset, which points to the field concerned.
        ASSERT_EQ(bytes[i], expected[i]) << "offset " << i;
    }

    // Decodes the hand-made bytes and not the encoder's output, so an error made the same way in
    // both directions cannot cancel out.
    portfolio::DepotShareRecord back = portfolio::decodeShare(expected.data());
    EXPECT_EQ(back.shareName, r.shareName);
    EXPECT_EQ(back.quantityHeld, 150);
    EXPECT_EQ(back.purchases[2].quantity, 50);
    EXPECT_EQ(back.purchases[2].price, 60.0);
    EXPECT_EQ(back.prices[2].date, "02.03.1990");
    EXPECT_EQ(back.averagePrice, 55.0);
    EXPECT_EQ(back.gainTotal, 300.0);
    EXPECT_EQ(back.lossTotal, 1.5);
}

TEST(PortfolioShareFile, DamagedCountsAndLengthsAreClamped) {
    std::vector<uint8_t> b(13219, 0xFF);
    // 0x0190, low byte first, is 400 and comes back as 365, the size of the array; the negative
    // count below becomes 0. Unclamped counts would index outside the arrays.
    putBytes(b, 33, {0x90, 0x01});  // 400 purchases
    putBytes(b, 35, {0xFF, 0xFF});  // -1 prices
    portfolio::DepotShareRecord r = portfolio::decodeShare(b.data());
    EXPECT_EQ(r.shareName.size(), 30u);
    EXPECT_EQ(r.purchaseCount, 365);
    EXPECT_EQ(r.priceCount, 0);
    // Slot 365 is the last one, as the arrays count from 1.
    EXPECT_EQ(r.purchases[365].date.size(), 10u);
    EXPECT_EQ(r.prices[1].date.size(), 10u);
}

TEST(PortfolioShareFile, AveragePriceIsThePlainMeanOfThePurchases) {
    portfolio::DepotShareRecord r = holding(150, 0.0, 0.0);
    // (50 + 60) / 2 = 55, whatever the quantities. Weighted it would be (100 * 50 + 50 * 60) / 150
    // = 53.33.
    EXPECT_DOUBLE_EQ(portfolio::averagePurchasePrice(r), 55.0) << "not the weighted 53.33";
    // With nothing held the average is 0 even though purchases are recorded; the last case has no
    // purchase to divide by.
    r.quantityHeld = 0;
    EXPECT_EQ(portfolio::averagePurchasePrice(r), 0.0);
    r.quantityHeld = 5;
    r.purchaseCount = 0;
    EXPECT_EQ(portfolio::averagePurchasePrice(r), 0.0);
}

TEST(PortfolioShareFile, FileNamesOfNewShares) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: refused
    };
    // The name is cut to eight characters first, then checked, and blanks become '-': "Beta Werke
    // AG" is cut to "Beta Wer" and gives Beta-Wer.DPT. Case is kept. Path, drive, wildcard and
    // quote characters, dots, control characters and an empty name are refused.
    const Case cases[] = {
        {"ALPHA AG", "ALPHA-AG.DPT"},
        {"AB", "AB.DPT"},
        {"Beta Werke AG", "Beta-Wer.DPT"},
        {"M\x81ller", "M\x81ller.DPT"},
        {"ABCDEFGH/X", "ABCDEFGH.DPT"},  // only the first 8 characters count
        {"A/B", nullptr},
        {"A\\B", nullptr},
        {"..\\..\\X", nullptr},
        {"C:X", nullptr},
        {"A*", nullptr},
        {"A?", nullptr},
        {"\"X\"", nullptr},
        {"<X>", nullptr},
        {"X|Y", nullptr},
        {".PROFILE", nullptr},
        {"A.B", nullptr},
        {"A\x07", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string file;
        bool ok = portfolio::shareFileName(c.name, file);
        if (c.file == nullptr) {
            EXPECT_FALSE(ok) << c.name;
        } else {
            EXPECT_TRUE(ok) << c.name;
            EXPECT_EQ(file, c.file) << c.name;
        }
    }
}

TEST_F(Portfolio, ShortOrMissingShareFileIsTheFatalReadError) {
    drive.writeFile("AKTIEN/SHORT.DPT", std::string(100, 'x'));
    // EXPECT_EXIT runs the call in a child process and fails if the call returns. The program's
    // fatal errors end with exit code 0, so the test proves that the program stops, not which
    // message it gave.
    EXPECT_EXIT(portfolio::readShareFile("SHORT.DPT"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(portfolio::readShareFile("GONE.DPT"), ::testing::ExitedWithCode(0), "");
}

// ---- bookings ----

TEST_F(Portfolio, NewShareThenExtendGivesThePlainMean) {
    // Field order of the dialog: name, purchase date, quantity, price, target price, stop price.
    // F7 books.
    type("ALPHA AG");
    key(kDown);
    type("01.03.1990");
    key(kDown);
    type("100");
    key(kDown);
    type("50");
    key(kDown);
    type("90");
    key(kDown);
    type("45");
    key(kF7);
    run(portfolio::newShare);
    ASSERT_TRUE(drive.hostExists("AKTIEN/ALPHA-AG.DPT"));
    EXPECT_EQ(drive.readBytes("AKTIEN/ALPHA-AG.DPT").size(), 13219u);
    portfolio::DepotShareRecord r = share("ALPHA-AG.DPT");
    EXPECT_EQ(r.shareName, "ALPHA AG                 ");
    EXPECT_EQ(r.quantityHeld, 100);
    EXPECT_EQ(r.purchaseCount, 1);
    EXPECT_EQ(r.priceCount, 1);
    EXPECT_EQ(r.averagePrice, 50.0);
    EXPECT_EQ(r.purchases[1].date, "01.03.1990");
    // The purchase price is also booked as the first current price.
    EXPECT_EQ(r.prices[1].price, 50.0);
    EXPECT_EQ(r.targetPrice, 90.0);
    EXPECT_EQ(r.stopPrice, 45.0);

    // When extending, the dialog starts at the date, since the name is fixed. Target and stop
    // follow the price and are preset from the file.
    type("02.03.1990");
    key(kDown);
    type("50");
    key(kDown);
    type("60");
    // Runs after "60" has been typed and before F7, so the quantity held still reads 100.
    then([] {
        EXPECT_NE(row(10).find("ALPHA AG"), std::string::npos);
        EXPECT_EQ(row(14, 53, 58), "   100");
        EXPECT_EQ(row(16, 28, 34), "  90.00") << "target preset";
    });
    key(kF7);
    run([] { portfolio::extendHolding("ALPHA-AG.DPT"); });
    r = share("ALPHA-AG.DPT");
    EXPECT_EQ(r.quantityHeld, 150);
    EXPECT_EQ(r.purchaseCount, 2);
    EXPECT_EQ(r.priceCount, 2);
    // Plain mean of the two purchase prices, (50 + 60) / 2, although 100 and 50 shares were
    // bought.
    EXPECT_DOUBLE_EQ(r.averagePrice, 55.0);
    EXPECT_EQ(r.prices[2].date, "02.03.1990");
    EXPECT_EQ(r.targetPrice, 90.0) << "the presets stay unless edited";
    EXPECT_EQ(r.stopPrice, 45.0);
}

TEST_F(Portfolio, NewShareWithOnlyANameBooksZeros) {
    type("GAMMA");
    key(kF7);
    run(portfolio::newShare);
    portfolio::DepotShareRecord r = share("GAMMA.DPT");
    EXPECT_EQ(r.purchases[1].date, "");
    EXPECT_EQ(r.quantityHeld, 0);
    EXPECT_EQ(r.purchases[1].price, 0.0);
    // Even with nothing but a name the purchase counts and takes up slot 1.
    EXPECT_EQ(r.purchaseCount, 1);
}

TEST_F(Portfolio, NewShareWithoutNameAsksAgain) {
    key(kF7);  // no name: the dialog runs again
    key(kEsc);
    run(portfolio::newShare);
    EXPECT_EQ(drive.list("AKTIEN").size(), 0u);
}

TEST_F(Portfolio, NegativePurchaseLowersTheHolding) {
    writeShare("ALPHA-AG.DPT", holding(150, 55.0, 70.0));
    // Skips the date field; the quantity is the second one.
    key(kDown);
    type("-10");
    key(kF7);
    run([] { portfolio::extendHolding("ALPHA-AG.DPT"); });
    EXPECT_EQ(share("ALPHA-AG.DPT").quantityHeld, 140);
}

// Each of these names has to lead to an error window that returns to the dialog, not to a fatal
// exit, and the depot must end up unchanged.
TEST_F(Portfolio, RefusedNewShareNamesNeverWriteAndNeverEnd) {
    writeShare("ALPHA-AG.DPT", holding(150, 55.0, 70.0));
    const std::vector<uint8_t> before = drive.readBytes("AKTIEN/ALPHA-AG.DPT");
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"ALPHA AGX", "Dateizugriff verweigert"},  // same first 8 characters
        {"alpha ag", "Dateizugriff verweigert"},
        {"AKTIEN", "Dateizugriff verweigert"},  // would look like the new-share entry
        {"..\\EVIL", "Suchpfad nicht gefunden"},
        {"A:B", "Suchpfad nicht gefunden"},
        {"X*Y", "Suchpfad nicht gefunden"},
        {".X", "Suchpfad nicht gefunden"},
    };
    for (const Case& c : cases) {
        type(c.name);
        key(kF7);
        then([&c] {
            EXPECT_NE(screenText().find("FEHLER"), std::string::npos) << c.name;
            EXPECT_NE(row(21).find(c.message), std::string::npos) << c.name;
        });
        key(kEnter);
        key(kEsc);
        run(portfolio::newShare);
    }
    EXPECT_EQ(drive.readBytes("AKTIEN/ALPHA-AG.DPT"), before);
    EXPECT_EQ(drive.list("AKTIEN"), std::vector<std::string>{"ALPHA-AG.DPT"});
    EXPECT_EQ(drive.list(""), std::vector<std::string>{"AKTIEN"}) << "nothing outside the depot";
}

TEST_F(Portfolio, RefusedNameCanBeCorrectedInTheSameDialog) {
    type("A/B");
    key(kF7);
    key(kEnter);  // the error window; back in the name field at its start
    // Moves past the 'A'; the '-' then replaces the '/', because typing overwrites.
    key(kRight);
    type("-");
    key(kF7);
    run(portfolio::newShare);
    EXPECT_TRUE(drive.hostExists("AKTIEN/A-B.DPT"));
}

TEST_F(Portfolio, SaleBooksGainOrLossAgainstTheStoredAverage) {
    struct Case {
        double current;
        double gain;
        double loss;
    };
    // 20 shares against the stored average of 55: at 70 the gain is 20 * 15 = 300, at 40 the loss
    // is 20 * 15 = 300. Both totals are kept as positive amounts.
    for (const Case& c : {Case{70.0, 300.0, 0.0}, Case{40.0, 0.0, 300.0}}) {
        writeShare("ALPHA-AG.DPT", holding(150, 55.0, c.current));
        type("20");
        // F3 books and leaves the dialog open with the new holding of 130, so Esc is needed to
        // leave.
        key(kF3);
        then([] { EXPECT_EQ(row(12, 33, 38), "   130"); });
        key(kEsc);
        run([] { portfolio::sellDepotShares("ALPHA-AG.DPT"); });
        portfolio::DepotShareRecord r = share("ALPHA-AG.DPT");
        EXPECT_EQ(r.quantityHeld, 130);
        EXPECT_DOUBLE_EQ(r.gainTotal, c.gain);
        EXPECT_DOUBLE_EQ(r.lossTotal, c.loss);
    }
}

TEST_F(Portfolio, SellingMoreThanHeldOrNothingChangesNothing) {
    writeShare("ALPHA-AG.DPT", holding(150, 55.0, 70.0));
    // Whole files are compared, so a change in any field would be noticed, not just one in the
    // quantity.
    const std::vector<uint8_t> before = drive.readBytes("AKTIEN/ALPHA-AG.DPT");
    type("151");
    key(kF3);  // more than held: ignored, the dialog asks again
    key(kF3);  // empty field: 0 shares, the file is written unchanged
    key(kF7);
    run([] { portfolio::sellDepotShares("ALPHA-AG.DPT"); });
    EXPECT_EQ(drive.readBytes("AKTIEN/ALPHA-AG.DPT"), before);
}

TEST_F(Portfolio, SellingTheLastSharesResetsTheFile) {
    writeShare("ALPHA-AG.DPT", holding(150, 55.0, 70.0));
    type("150");
    key(kF3);
    // 150 * (70 - 55) = 2250. The gain stays on the screen although the file has already been
    // reset.
    then([] { EXPECT_EQ(row(13, 59, 67), "  2250.00") << "the screen keeps the sale"; });
    key(kEsc);
    run([] { portfolio::sellDepotShares("ALPHA-AG.DPT"); });
    // Only the name survives a complete sale; purchases, prices, totals, stop and target all
    // become zero.
    std::vector<uint8_t> expected(13219, 0);
    putText(expected, 0, "ALPHA AG                 ");
    EXPECT_EQ(drive.readBytes("AKTIEN/ALPHA-AG.DPT"), expected);
}

// A holding must stay a 16-bit number, and not below -9999, which the printed lists' five
// characters could not show: a sale of a negative number past 32767 and a negative purchase
// below -9999 are refused with "Stückzahl zu groß", and the file stays as it was.
TEST_F(Portfolio, BookingsThatWouldLeaveTheHoldingsRangeAreRefused) {
    struct Case {
        const char* what;
        int held;
        bool purchase;  // extendHolding (quantity in the second field) or sellDepotShares
        const char* typed;
    };
    // 30000 + 9999 = 39999 is above 32767, and -9500 - 600 = -10100 is below -9999.
    for (const Case& c : {Case{"sale past 32767", 30000, false, "-9999"},
                          Case{"purchase below -9999", -9500, true, "-600"}}) {
        writeShare("ALPHA-AG.DPT", holding(c.held, 55.0, 70.0));
        const std::vector<uint8_t> before = drive.readBytes("AKTIEN/ALPHA-AG.DPT");
        if (c.purchase) {
            // Only the purchase dialog has a date field ahead of the quantity.
            key(kDown);
        }
        type(c.typed);
        key(c.purchase ? kF7 : kF3);
        then([&] {
            EXPECT_NE(row(21).find("St\x81"
                                   "ckzahl zu gro\xe1"),
                      std::string::npos)
                << c.what;
        });
        key(kEnter);
        key(kEsc);
        run([&] {
            if (c.purchase) {
                portfolio::extendHolding("ALPHA-AG.DPT");
            } else {
                portfolio::sellDepotShares("ALPHA-AG.DPT");
            }
        });
        EXPECT_EQ(drive.readBytes("AKTIEN/ALPHA-AG.DPT"), before) << c.what;
    }
    // Down to -9999 itself is booked.
    key(kDown);
    // Relies on the second case having run last: its file still holds -9500, and -9500 - 499 =
    // -9999.
    type("-499");
    key(kF7);
    run([] { portfolio::extendHolding("ALPHA-AG.DPT"); });
    EXPECT_EQ(share("ALPHA-AG.DPT").quantityHeld, -9999);
}

TEST_F(Portfolio, DividendIsAddedToTheTotal) {
    writeShare("ALPHA-AG.DPT", holding(150, 55.0, 70.0));
    type("12.5");
    key(kF7);
    run([] { portfolio::bookDividend("ALPHA-AG.DPT"); });
    // 3.0 from holding() plus 12.5.
    EXPECT_DOUBLE_EQ(share("ALPHA-AG.DPT").dividendTotal, 15.5);
}

TEST_F(Portfolio, CurrentPricesSkipBookAndStop) {
    // Each file starts with three prices, so a booked price lands in slot 4 and a count of 3 means
    // the share was not touched.
    for (const char* f : {"A.DPT", "B.DPT", "C.DPT", "D.DPT"}) {
        writeShare(f, holding(10, 55.0, 70.0));
    }
    key(kF1);  // A skipped
    type("71");
    key(kF7);  // B
    type("72");
    key(kF7);   // C
    // Ends the walk without booking D, while the prices already entered for B and C stay booked.
    key(kEsc);  // D: the walk stops
    run(portfolio::enterCurrentPrices);
    EXPECT_EQ(share("A.DPT").priceCount, 3);
    portfolio::DepotShareRecord b = share("B.DPT");
    EXPECT_EQ(b.priceCount, 4);
    EXPECT_EQ(b.prices[4].price, 71.0);
    EXPECT_EQ(b.prices[4].date, "05.03.1990") << "the working date";
    EXPECT_EQ(share("C.DPT").prices[4].price, 72.0);
    EXPECT_EQ(share("D.DPT").priceCount, 3);
}

// Counts the 1000 Hz beeps that the input editor gives when it refuses a value.
int fieldBeeps() {
    int n = 0;
    for (const auto& t : rig.tones) {
        n += t.first == 1000 ? 1 : 0;
    }
    return n;
}

const keyboard::Key kBackspace{8, 14};
const keyboard::Key kDel{0, 83};

// Typed values whose amounts could not be shown in their fields are refused with the
// editor's beep, and the field stays open for a correction.
TEST_F(Portfolio, ValuesTooWideForTheirFieldsAreRefused) {
    // A price in exponent form, and one whose holding value is wider than its amount field.
    writeShare("A.DPT", holding(30000, 55.0, 70.0));
    // Refused at F7 with the text still in the field and the cursor behind it, so five backspaces
    // clear the five characters.
    type("-1E38");
    key(kF7);
    for (int i = 0; i < 5; ++i) {
        key(kBackspace);
    }
    // 9999 * 30000 shares = 299,970,000, too wide for the amount field although the price itself
    // fits.
    type("9999");
    key(kF7);
    // The field opens again with the refused value, the cursor at its start.
    then([] { EXPECT_EQ(row(15, 31, 37), "9999.00"); });
    // One Del for each of the seven characters of "9999.00", because the cursor is at the start.
    for (int i = 0; i < 7; ++i) {
        key(kDel);
    }
    type("30");
    key(kF7);
    run(portfolio::enterCurrentPrices);
    EXPECT_EQ(fieldBeeps(), 2);
    portfolio::DepotShareRecord a = share("A.DPT");
    ASSERT_EQ(a.priceCount, 4);
    EXPECT_EQ(a.prices[4].price, 30.0);

    // A sale whose loss total would not fit: refused, Esc leaves the file as it was.
    rig.tones.clear();
    // Selling all of it would lose (9000 - 10) * 30000 = 269,700,000. The file is written only
    // now, so the price walk above met A.DPT alone.
    portfolio::DepotShareRecord dear = holding(30000, 9000.0, 10.0);
    writeShare("B.DPT", dear);
    const std::vector<uint8_t> before = drive.readBytes("AKTIEN/B.DPT");
    type("30000");
    key(kF3);
    key(kEsc);
    run([] { portfolio::sellDepotShares("B.DPT"); });
    EXPECT_EQ(fieldBeeps(), 1);
    EXPECT_EQ(drive.readBytes("AKTIEN/B.DPT"), before);

    // A dividend that would carry the total past its field.
    rig.tones.clear();
    // The total would become 3 + 9999 = 10002.
    type("9999");
    key(kF7);
    key(kEsc);
    run([] { portfolio::bookDividend("B.DPT"); });
    EXPECT_EQ(fieldBeeps(), 1);
    EXPECT_EQ(drive.readBytes("AKTIEN/B.DPT"), before);
}

TEST_F(Portfolio, BookingsBeyondTheArraysAreRefused) {
    portfolio::DepotShareRecord full = holding(10, 55.0, 70.0);
    // 365 is the last slot of both arrays; one more booking would write past the end.
    full.purchaseCount = 365;
    full.priceCount = 365;
    writeShare("FULL.DPT", full);
    const std::vector<uint8_t> before = drive.readBytes("AKTIEN/FULL.DPT");
    // The purchase is refused at once, before any field is offered. In the price walk below the
    // error comes only after a value has been entered.
    then([] { EXPECT_NE(row(21).find("Kein Platz"), std::string::npos); });
    key(kEnter);
    run([] { portfolio::extendHolding("FULL.DPT"); });
    type("80");
    key(kF7);
    then([] { EXPECT_NE(row(21).find("Kein Platz"), std::string::npos); });
    key(kEnter);
    run(portfolio::enterCurrentPrices);
    EXPECT_EQ(drive.readBytes("AKTIEN/FULL.DPT"), before);
}

TEST_F(Portfolio, DeleteAsksJOrN) {
    writeShare("ALPHA-AG.DPT", holding(150, 55.0, 70.0));
    then([] { EXPECT_EQ(row(10, 21, 48), "ALPHA-AG.DPT l\x94schen ? (J/N)"); });
    // 'x' is neither J nor N and is ignored, 'n' declines. The lower-case letters are accepted.
    type("xn");
    run([] { portfolio::deleteShareFile("ALPHA-AG.DPT"); });
    EXPECT_TRUE(drive.hostExists("AKTIEN/ALPHA-AG.DPT"));
    type("j");
    run([] { portfolio::deleteShareFile("ALPHA-AG.DPT"); });
    EXPECT_FALSE(drive.hostExists("AKTIEN/ALPHA-AG.DPT"));
}

TEST_F(Portfolio, PickListOffersTheFilesTheNewShareEntryAndEnde) {
    writeShare("B.DPT", holding(1, 1.0, 1.0));
    then([] {
        // Names are padded to eight characters. The AKTIEN entry after the files starts a new
        // share, which is why a share called AKTIEN is refused.
        EXPECT_EQ(row(3, 3, 16), " B       .DPT ");
        EXPECT_EQ(row(4, 3, 16), " AKTIEN  .DPT ");
        EXPECT_EQ(row(5, 3, 16), " ENDE         ");
        EXPECT_EQ(row(20, 5, 27), "\x18 \x19 <ENTER>  <F1> Hilfe");
    });
    // Two steps down reach ENDE, which leaves the list without opening a share.
    key(kDown);
    key(kDown);
    key(kEnter);
    run(portfolio::buySharesMenu);
}

// ---- password and depots ----

TEST_F(Portfolio, NewDepotWritesTheUserFileAndThePasswordIsChecked) {
    // Without a depot, so pathChosen() below can only be true because of the new one.
    portfolio::resetManager();
    type("C:\\NEU");
    key(kEnter);
    type("Erika Mustermann-Schmidt");  // 24 characters, stored cut to 20
    key(kDown);
    type("Ring 2");
    key(kDown);
    type("2000 Hamburg");
    key(kDown);
    type("ab");
    then([] { EXPECT_EQ(row(13, 39, 46), "**______") << "the password is never shown"; });
    key(kF7);
    run(portfolio::createDepotPath);
    EXPECT_TRUE(portfolio::pathChosen());
    EXPECT_EQ(portfolio::depotPath(), "C:\\NEU");
    // The file has to match the hand-made layout byte for byte, with the name cut to its 20
    // places.
    std::vector<uint8_t> expected(159, 0);
    putText(expected, 0, "Erika Mustermann-Sch");
    putText(expected, 21, "ab ");
    putText(expected, 25, "Ring 2");
    putText(expected, 56, "   ");
    putText(expected, 60, "2000 Hamburg");
    putText(expected, 91, "  ");
    putText(expected, 94, "C:\\NEU");
    EXPECT_EQ(drive.readBytes("NEU/BENUTZER.DAT"), expected);

    // A wrong entry sounds the 800 Hz bell and asks again, so three attempts go into one
    // checkPassword call and two bells are expected.
    type("ab ");  // a trailing blank does not match
    key(kEnter);
    type("AB");  // case counts
    key(kEnter);
    type("a");
    then([] { EXPECT_EQ(row(11, 38, 45), "*_______"); });
    type("b");
    key(kEnter);
    bool ok = false;
    run([&ok] { ok = portfolio::checkPassword(); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(bells(), 2);
    ASSERT_GE(rig.tones.size(), 1u);
    // The last tone belongs to the accepted password: 2900 Hz for 70 ms.
    EXPECT_EQ(rig.tones.back(), (std::pair<uint32_t, uint32_t>{2900, 70}));
    EXPECT_EQ(portfolio::currentUser().name, "Erika Mustermann-Sch");

    type("ab");
    // Esc cancels even though the right password stands in the field.
    key(kEsc);
    run([&ok] { ok = portfolio::checkPassword(); });
    EXPECT_FALSE(ok);
}

TEST_F(Portfolio, ChoosingADepotDirectory) {
    // 159 zero bytes are enough here, because choosing a depot needs the user file to be there and
    // does not ask for the password.
    drive.writeBytes("AKTIEN/BENUTZER.DAT", std::vector<uint8_t>(159, 0));
    drive.makeHostDir("LEER");
    portfolio::resetManager();
    // After each error the dialog returns with the old entry, and the next path is typed over it.
    // Errors in row 21 are closed with Enter.
    type("c:\\leer");
    key(kEnter);
    then([] { EXPECT_NE(row(21).find("Benutzer-Datei nicht gefunden !"), std::string::npos); });
    key(kEnter);
    then([] { EXPECT_EQ(row(16, 12, 18), "C:\\LEER") << "the entry comes back upper-cased"; });
    type("c:\\fehlt");
    key(kEnter);
    then([] { EXPECT_NE(row(21).find("Suchpfad nicht gefunden !"), std::string::npos); });
    key(kEnter);
    type("c:\\aktien");
    key(kEnter);
    run(portfolio::chooseDepotPath);
    EXPECT_TRUE(portfolio::pathChosen());
    EXPECT_EQ(portfolio::depotPath(), "C:\\AKTIEN");

    // Esc in this dialog gives up the depot chosen before, whereas cancelling createDepotPath
    // keeps it.
    key(kEsc);
    run(portfolio::chooseDepotPath);
    EXPECT_FALSE(portfolio::pathChosen()) << "Esc leaves no depot chosen";
}

TEST_F(Portfolio, CreatingADepotRefusesBadAndExistingPaths) {
    portfolio::resetManager();
    struct Case {
        const char* path;
        const char* message;
    };
    // In turn: a path without a drive, the root itself, a directory that already exists, and one
    // whose parent is missing. Only a single new level is created.
    for (const Case& c :
         {Case{"AKTIEN", "Ung\x81liges Verzeichnis !"}, Case{"C:\\", "Ung\x81liges Verzeichnis !"},
          Case{"C:\\AKTIEN", "Dateizugriff verweigert - Pfad existiert schon !"},
          Case{"C:\\X\\Y", "Suchpfad nicht gefunden !"}}) {
        type(c.path);
        key(kEnter);
        then([&c] { EXPECT_NE(row(21).find(c.message), std::string::npos) << c.path; });
        key(kEnter);
        key(kEsc);
        run(portfolio::createDepotPath);
        EXPECT_FALSE(portfolio::pathChosen());
    }
}

TEST_F(Portfolio, CancelledNewDepotKeepsTheDepotChosenBefore) {
    type("C:\\NEU2");
    key(kEnter);
    key(kEsc);  // no holder data: the directory stays without user file
    run(portfolio::createDepotPath);
    // The directory is made before the holder is asked for, so cancelling there leaves it empty.
    EXPECT_TRUE(drive.hostExists("NEU2"));
    EXPECT_FALSE(drive.hostExists("NEU2/BENUTZER.DAT"));
    EXPECT_TRUE(portfolio::pathChosen());
    EXPECT_EQ(portfolio::depotPath(), "C:\\AKTIEN");
}

TEST_F(Portfolio, FailedShareWriteIsFatal) {
    dosfs::setWriteProtected('C', true);
    type("DELTA");
    key(kF7);
    EXPECT_EXIT(portfolio::newShare(), ::testing::ExitedWithCode(0), "");
    // The setting lives outside the fixture and would otherwise carry over into later tests.
    dosfs::setWriteProtected('C', false);
    EXPECT_FALSE(drive.hostExists("AKTIEN/DELTA.DPT"));
    // The keys were used up in the child process only; this process still has them queued.
    rig.steps.clear();
}

TEST_F(Portfolio, FailedWriteOfANewShareLeavesNoHalfFile) {
    // Room for a part of the 13219 bytes only: the program ends, and no cut-off file is left
    // that would end every later run at the first list.
    dosfs::setFreeBytes('C', 5000);
    type("DELTA");
    key(kF7);
    EXPECT_EXIT(portfolio::newShare(), ::testing::ExitedWithCode(0), "");
    dosfs::setFreeBytes('C', -1);
    EXPECT_FALSE(drive.hostExists("AKTIEN/DELTA.DPT"));
    rig.steps.clear();
}

TEST_F(Portfolio, NewDepotRefusesAPasswordThatCouldNotBeTypedAgain) {
    portfolio::resetManager();
    type("C:\\NEU");
    key(kEnter);
    type("Erika");
    // Three steps down from the name pass street and city and reach the password.
    key(kDown);
    key(kDown);
    key(kDown);
    key(keyboard::Key{132, 40});  // ä: the password entry takes codes 32..126 only
    type("1");
    key(kF7);  // refused with the editor's beep; the dialog stays
    key(kEsc);
    run(portfolio::createDepotPath);
    EXPECT_FALSE(drive.hostExists("NEU/BENUTZER.DAT"));
    int beeps = 0;
    for (const auto& t : rig.tones) {
        // The length of 10 ms is checked along with the frequency.
        beeps += t.first == 1000 && t.second == 10 ? 1 : 0;
    }
    EXPECT_GE(beeps, 1);
}

TEST_F(Portfolio, DamagedUserFileIsFatalOnlyWhenShort) {
    // The length is right, so the record is read and clamped. Its password consists of 0xFF
    // characters, which the entry field does not take, so no input can match.
    drive.writeBytes("AKTIEN/BENUTZER.DAT", std::vector<uint8_t>(159, 0xFF));
    key(kEnter);  // nothing typed does not match the clamped parts
    key(kEsc);
    bool ok = false;
    run([&ok] { ok = portfolio::checkPassword(); });
    EXPECT_FALSE(ok);
    // Five bytes instead of 159 cannot be read as a record, and that ends the program.
    drive.writeFile("AKTIEN/BENUTZER.DAT", "short");
    EXPECT_EXIT(portfolio::checkPassword(), ::testing::ExitedWithCode(0), "");
}

// ---- the menu ----

TEST_F(Portfolio, WorkingDateKeepsItsEntryAndDefaultsToToday) {
    // "Today" comes from rigStartTime, 5 March 1990.
    key(kEnter);  // empty field: today's date
    run(portfolio::askWorkingDate);
    EXPECT_EQ(portfolio::workingDate(), "05.03.1990");
    type("01.02.1990");  // typed over the date shown
    key(kEnter);
    run(portfolio::askWorkingDate);
    EXPECT_EQ(portfolio::workingDate(), "01.02.1990");
    then([] { EXPECT_EQ(row(10, 37, 46), "01.02.1990") << "the date entered before"; });
    // Esc does not keep the earlier entry but goes back to today's date, which the menu bar then
    // shows.
    key(kEsc);
    run(portfolio::askWorkingDate);
    EXPECT_EQ(portfolio::workingDate(), "05.03.1990");
    EXPECT_EQ(row(2, 69, 78), "05.03.1990");
}

TEST_F(Portfolio, MenuOpensOnInfoAndMovesWithoutWrapping) {
    portfolio::resetManager();
    key(kEsc);  // working date: today's
    then([] {
        EXPECT_EQ(row(2, 69, 78), "05.03.1990");
        EXPECT_EQ(row(1), "\xc9" + std::string(78, '\xcd') + "\xbb");
        EXPECT_EQ(attrAt(3, 2), 0x78) << "Info highlighted";
        EXPECT_NE(screenText().find("Pers\x94nliche Depotverwaltung"), std::string::npos);
    });
    // Left on the first menu has no effect, so the single Right below lands on Depot.
    key(kLeft);  // nothing left of Info
    key(kUp);
    key(kRight);
    then([] {
        EXPECT_EQ(attrAt(13, 2), 0x78);
        EXPECT_EQ(row(4, 11, 32), " Verzeichnis w\x84hlen   ");
        EXPECT_EQ(attrAt(11, 4), 0x78);
        EXPECT_EQ(attrAt(3, 2), 0x1F);
    });
    key(kUp);  // no wrap to the last entry
    then([] { EXPECT_EQ(attrAt(11, 4), 0x78); });
    // Four entries in rows 4 to 7 need three steps; the other two must have no effect.
    for (int i = 0; i < 5; ++i) {
        key(kDown);
    }
    then([] {
        EXPECT_EQ(attrAt(11, 7), 0x78) << "the last entry stays";
        EXPECT_EQ(attrAt(11, 4), 0x4F);
    });
    // From Depot three steps reach Ende, and the fourth must not wrap around to Info.
    key(kRight);
    key(kRight);
    key(kRight);
    key(kRight);  // nothing right of Ende
    then([] { EXPECT_EQ(row(4, 46, 65), " wirklich beenden ? "); });
    key(kEnter);
    run(portfolio::runPortfolioManager);
    EXPECT_EQ(tui::activeWindow(), 0);
}

TEST_F(Portfolio, ProtectedEntriesNeedADepotAndThePasswordEachTime) {
    // The user file is prepared through the encoder, so the menu finds a finished depot with the
    // password "pw".
    portfolio::UserRecord u;
    u.name = "Max";
    portfolio::setPassword(u, "pw");
    std::vector<uint8_t> bytes(159);
    portfolio::encodeUser(u, bytes.data());
    drive.writeBytes("AKTIEN/BENUTZER.DAT", bytes);
    portfolio::resetManager();
    key(kEsc);
    key(kRight);
    key(kRight);  // Aktien
    key(kEnter);  // Aktien kaufen without depot: error, no password
    then([] {
        EXPECT_NE(row(21).find("Es wurde noch kein Verzeichnis bestimmt !"), std::string::npos);
        EXPECT_EQ(screenText().find("Passwort"), std::string::npos);
        // The error text has the blink bit 0x80 set on top of its colour 0x5E.
        EXPECT_EQ(attrAt(6, 21), 0x5E | 0x80);
    });
    key(kEnter);
    key(kLeft);   // Depot
    key(kEnter);  // Verzeichnis wählen
    type("c:\\aktien");
    key(kEnter);
    key(kRight);  // Aktien
    key(kEnter);  // Aktien kaufen: password
    then([] { EXPECT_NE(row(10).find("Passwort"), std::string::npos); });
    type("pw");
    key(kEnter);
    then([] { EXPECT_EQ(row(3, 3, 16), " AKTIEN  .DPT "); });
    // The depot has no share files, so the list holds only AKTIEN and ENDE and one step is enough.
    key(kDown);
    key(kEnter);  // ENDE
    key(kEnter);  // Aktien kaufen again: the password is asked anew
    then([] { EXPECT_NE(row(10).find("Passwort"), std::string::npos); });
    // Cancelling the password returns to the menu without running the entry, so the next keys move
    // in the menu again.
    key(kEsc);
    key(kRight);
    key(kDown);  // Kursliste
    key(kEnter);
    then([] { EXPECT_NE(row(10).find("Passwort"), std::string::npos); });
    key(kEsc);
    key(kRight);
    key(kEnter);  // Ende
    run(portfolio::runPortfolioManager);
}

TEST_F(Portfolio, MonochromeScreenUsesItsOwnAttributes) {
    // Set after SetUp, which selects colour, and before the menu is drawn. The next SetUp switches
    // back.
    textcon::setMonochrome(true);
    portfolio::resetManager();
    key(kEsc);
    key(kRight);
    then([] {
        // Highlighted titles and entries use 0x70, the frame and the other entries 0x0A; the
        // colour values 0x78, 0x1F and 0x4F do not apply here.
        EXPECT_EQ(attrAt(1, 1), 0x0A);
        EXPECT_EQ(attrAt(13, 2), 0x70);
        EXPECT_EQ(attrAt(11, 4), 0x70);
        EXPECT_EQ(attrAt(11, 5), 0x0A);
    });
    key(kRight);
    key(kRight);
    key(kRight);
    key(kEnter);
    run(portfolio::runPortfolioManager);
}
