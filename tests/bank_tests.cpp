// The bank: credit line, key and amount conditions, bookings, periods, and the five windows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "gamedata/gamedata.h"
#include "media/media.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tests/support/glyphs.h"
#include "tests/support/goldens.h"
#include "tests/support/keyrig.h"
#include "tests/support/screenlog.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace {

using trading::BankTransfer;

// Shares all at 300 DM; the player holds `value` DM worth of share 1 (value a multiple of 300).
void holdShares(PlayerRecord& p, int value) {
    // Shares count from 1. With all prices equal, only the quantity decides the value: 30000 gives
    // 30000 / 300 = 100 shares. The integer division would drop the remainder of any other value.
    for (int s = 1; s <= shareCount; ++s) {
        gameState.shares[s].price = 300;
    }
    p.holdings[1].quantity = value / 300;
}

// The first value comes from 100 shares at 300 DM, halved to 15000. One more share of another
// company makes 30300 / 2 = 15150, so all holdings count and not only share 1.
TEST(BankRules, TheCreditLineIsHalfTheShareValue) {
    gameState = GameState{};
    PlayerRecord p = gamedata::newPlayerRecord("Anna");
    holdShares(p, 30000);
    EXPECT_DOUBLE_EQ(trading::creditLine(p), 15000.0);
    p.holdings[2].quantity = 1;
    EXPECT_DOUBLE_EQ(trading::creditLine(p), 15150.0);
}

// Checks whether a window key may open its amount field, before an amount is known. The
// comparisons are strict: a credit of 14999 under a line of 15000 passes, 15000 does not. Savings
// started in round 6 can still be withdrawn in round 10 (4 rounds), those started in round 5
// cannot (5 rounds).
TEST(BankRules, KeyPreconditions) {
    struct Case {
        const char* what;
        BankTransfer transfer;
        int shares;  // DM worth of shares
        double credit, savings, deposit;
        int round, savingsStart;
        bool allowed;
    };
    const Case cases[] = {
        {"credit line above the credit", BankTransfer::TakeCredit, 30000, 14999, 0, 0, 1, 0, true},
        {"credit line used up", BankTransfer::TakeCredit, 30000, 15000, 0, 0, 1, 0, false},
        {"no shares", BankTransfer::TakeCredit, 0, 0, 0, 0, 1, 0, false},
        {"credit to repay", BankTransfer::RepayCredit, 0, 0.5, 0, 0, 1, 0, true},
        {"no credit to repay", BankTransfer::RepayCredit, 0, 0, 0, 0, 1, 0, false},
        {"savings, period of 4 rounds", BankTransfer::WithdrawSavings, 0, 0, 100, 0, 10, 6, true},
        {"savings, period over", BankTransfer::WithdrawSavings, 0, 0, 100, 0, 10, 5, false},
        {"no savings", BankTransfer::WithdrawSavings, 0, 0, 0, 0, 10, 10, false},
        {"savings paid in any time", BankTransfer::PaySavings, 0, 0, 0, 0, 10, 1, true},
        {"fixed deposit to withdraw", BankTransfer::WithdrawDeposit, 0, 0, 0, 1, 1, 0, true},
        {"no fixed deposit", BankTransfer::WithdrawDeposit, 0, 0, 0, 0, 1, 0, false},
        {"fixed deposit paid in any time", BankTransfer::PayDeposit, 0, 0, 0, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        // holdShares writes prices into the global gameState, so state and player are built anew
        // for each case and no row depends on the one before.
        gameState = GameState{};
        PlayerRecord p = gamedata::newPlayerRecord("Anna");
        holdShares(p, c.shares);
        p.credit = c.credit;
        p.savings = c.savings;
        p.fixedDeposit = c.deposit;
        p.savingsPeriodStart = static_cast<uint8_t>(c.savingsStart);
        // The round is passed in, so these cases do not need gameState.currentRound.
        EXPECT_EQ(trading::transferKeyAllowed(c.transfer, p, c.round), c.allowed) << c.what;
    }
}

// Checks the amount rules at their edges. Money paid out of cash must stay below the cash: 1000 of
// 1000 is refused, 1000 of 1001 passes. Withdrawals may take the whole balance but share a limit
// per period: for savings 1500 + 500 = 2000 passes and 1500 + 600 = 2100 does not.
TEST(BankRules, AmountConditions) {
    struct Case {
        const char* what;
        BankTransfer transfer;
        // The rows below give these eight balances in this order, then the amount. Bonds sold,
        // like the two withdrawn values, is what the current period has already used up.
        double cash, credit, savings, savingsWithdrawn, deposit, depositWithdrawn, bonds, bondsSold;
        double amount;
        bool accepted;
    };
    // The short names keep each row on one line. The limit for deposits and bonds is 10000 per
    // period: 4000 + 6000 passes, 5000 + 5001 is refused. A new deposit needs at least 10000, a
    // bond purchase more than 50.
    const BankTransfer take = BankTransfer::TakeCredit, repay = BankTransfer::RepayCredit,
                       sOut = BankTransfer::WithdrawSavings, sIn = BankTransfer::PaySavings,
                       dOut = BankTransfer::WithdrawDeposit, dIn = BankTransfer::PayDeposit,
                       buy = BankTransfer::BuyBonds, sell = BankTransfer::SellBonds;
    // The credit line is 15000 in every case (30000 DM of shares).
    const Case cases[] = {
        {"credit up to the line", take, 0, 5000, 0, 0, 0, 0, 0, 0, 10000, true},
        {"credit beyond the line", take, 0, 5000, 0, 0, 0, 0, 0, 0, 10001, false},
        {"repay the whole cash", repay, 1000, 5000, 0, 0, 0, 0, 0, 0, 1000, false},
        {"repay exactly the credit", repay, 1001, 1000, 0, 0, 0, 0, 0, 0, 1000, true},
        {"repay more than the credit", repay, 9000, 1000, 0, 0, 0, 0, 0, 0, 1001, false},
        {"savings 600 after 1500", sOut, 0, 0, 5000, 1500, 0, 0, 0, 0, 600, false},
        {"savings 500 after 1500", sOut, 0, 0, 5000, 1500, 0, 0, 0, 0, 500, true},
        {"savings above the balance", sOut, 0, 0, 300, 0, 0, 0, 0, 0, 301, false},
        {"savings: the whole balance", sOut, 0, 0, 300, 0, 0, 0, 0, 0, 300, true},
        {"pay in the whole cash", sIn, 700, 0, 0, 0, 0, 0, 0, 0, 700, false},
        {"pay in below cash", sIn, 700, 0, 0, 0, 0, 0, 0, 0, 699, true},
        {"fixed deposit 9999", dIn, 20000, 0, 0, 0, 0, 0, 0, 0, 9999, false},
        {"fixed deposit 10000", dIn, 10001, 0, 0, 0, 0, 0, 0, 0, 10000, true},
        {"fixed deposit: the whole cash", dIn, 10000, 0, 0, 0, 0, 0, 0, 0, 10000, false},
        {"deposit withdrawal in the limit", dOut, 0, 0, 0, 0, 20000, 4000, 0, 0, 6000, true},
        {"deposit withdrawal past the limit", dOut, 0, 0, 0, 0, 20000, 10000, 0, 0, 1, false},
        {"deposit withdrawal above the balance", dOut, 0, 0, 0, 0, 500, 0, 0, 0, 501, false},
        {"bonds for 50", buy, 1000, 0, 0, 0, 0, 0, 0, 0, 50, false},
        {"bonds for 51", buy, 1000, 0, 0, 0, 0, 0, 0, 0, 51, true},
        {"bonds for the whole cash", buy, 1000, 0, 0, 0, 0, 0, 0, 0, 1000, false},
        {"sell 10001 at once", sell, 0, 0, 0, 0, 0, 0, 20000, 0, 10001, false},
        {"sell 10000 at once", sell, 0, 0, 0, 0, 0, 0, 20000, 0, 10000, true},
        {"sell past the period's limit", sell, 0, 0, 0, 0, 0, 0, 20000, 5000, 5001, false},
        {"sell more bonds than held", sell, 0, 0, 0, 0, 0, 0, 800, 0, 801, false},
    };
    for (const Case& c : cases) {
        gameState = GameState{};
        PlayerRecord p = gamedata::newPlayerRecord("Anna");
        // 100 shares at 300 DM give the line of 15000, so with 5000 already borrowed another 10000
        // is the most that is accepted.
        holdShares(p, 30000);
        p.cash = c.cash;
        p.credit = c.credit;
        p.savings = c.savings;
        p.savingsWithdrawn = c.savingsWithdrawn;
        p.fixedDeposit = c.deposit;
        p.depositWithdrawn = c.depositWithdrawn;
        p.federalBonds = c.bonds;
        p.federalBondsWithdrawn = c.bondsSold;
        EXPECT_EQ(trading::transferAmountAllowed(c.transfer, p, c.amount), c.accepted) << c.what;
    }
}

// Each transfer moves the amount between cash and one balance. Withdrawals and bond sales also add
// it to the period's counter, while paying in leaves that counter alone.
TEST(BankRules, Bookings) {
    struct Case {
        BankTransfer transfer;
        // Changes of cash, credit, savings, savings withdrawn, deposit, deposit withdrawn,
        // bonds, bonds sold for an amount of 100.
        double d[8];
    };
    const Case cases[] = {
        {BankTransfer::TakeCredit, {100, 100, 0, 0, 0, 0, 0, 0}},
        {BankTransfer::RepayCredit, {-100, -100, 0, 0, 0, 0, 0, 0}},
        {BankTransfer::WithdrawSavings, {100, 0, -100, 100, 0, 0, 0, 0}},
        {BankTransfer::PaySavings, {-100, 0, 100, 0, 0, 0, 0, 0}},
        {BankTransfer::WithdrawDeposit, {100, 0, 0, 0, -100, 100, 0, 0}},
        {BankTransfer::PayDeposit, {-100, 0, 0, 0, 100, 0, 0, 0}},
        {BankTransfer::BuyBonds, {-100, 0, 0, 0, 0, 0, 100, 0}},
        {BankTransfer::SellBonds, {100, 0, 0, 0, 0, 0, -100, 100}},
    };
    for (const Case& c : cases) {
        PlayerRecord p = gamedata::newPlayerRecord("Anna");
        // Starting every balance at the same non-zero value lets the check below compare each
        // field with 1000 plus its change, and a booking into a wrong field shows up.
        p.cash = p.credit = p.savings = p.savingsWithdrawn = p.fixedDeposit = p.depositWithdrawn =
            p.federalBonds = p.federalBondsWithdrawn = 1000;
        // Differs from the booking round 7, so a moved period start can be told from an untouched
        // one.
        p.federalBondsPeriodStart = 3;
        trading::bookTransfer(c.transfer, p, 100, 7);
        // Must list the fields in the order of Case::d, since the loop pairs them by index alone.
        const double after[8] = {
            p.cash,         p.credit,           p.savings,      p.savingsWithdrawn,
            p.fixedDeposit, p.depositWithdrawn, p.federalBonds, p.federalBondsWithdrawn};
        for (int i = 0; i < 8; ++i) {
            // On failure the message gives the transfer's enum value and the index of the field.
            EXPECT_DOUBLE_EQ(after[i], 1000 + c.d[i]) << static_cast<int>(c.transfer) << " " << i;
        }
        // A purchase starts the bond period again but keeps what was sold in it.
        EXPECT_EQ(p.federalBondsPeriodStart, c.transfer == BankTransfer::BuyBonds ? 7 : 3);
    }
}

// A deposit period is renewed once 5 rounds have passed (10 - 5), not after 4 (10 - 6). A bond
// period needs 11 rounds: from 0 it still runs in round 10 and is renewed in round 11.
TEST(BankRules, PeriodsRenewAfterTheirRounds) {
    struct Case {
        bool deposit;
        int start, round;
        bool renewed;
    };
    const Case cases[] = {
        {true, 6, 10, false},  {true, 5, 10, true},  {true, 0, 4, false},   {true, 0, 5, true},
        {false, 0, 10, false}, {false, 0, 11, true}, {false, 20, 31, true},
    };
    for (const Case& c : cases) {
        PlayerRecord p = gamedata::newPlayerRecord("Anna");
        // Both kinds get the same start and the same used amount, so one set-up serves either
        // function. Only the fields of the kind under test are read back.
        p.depositPeriodStart = p.federalBondsPeriodStart = static_cast<uint8_t>(c.start);
        p.depositWithdrawn = p.federalBondsWithdrawn = 5000;
        bool renewed = c.deposit ? trading::renewDepositPeriod(p, c.round)
                                 : trading::renewBondPeriod(p, c.round);
        EXPECT_EQ(renewed, c.renewed) << c.deposit << " " << c.start << " " << c.round;
        int start = c.deposit ? p.depositPeriodStart : p.federalBondsPeriodStart;
        double withdrawn = c.deposit ? p.depositWithdrawn : p.federalBondsWithdrawn;
        // A renewal moves the start to the current round and clears the used amount. Without one,
        // both keep their old values.
        EXPECT_EQ(start, c.renewed ? c.round : c.start);
        EXPECT_DOUBLE_EQ(withdrawn, c.renewed ? 0.0 : 5000.0);
    }
}

// ---- The windows, driven with keys ----

constexpr int kX1 = 115, kY1 = 60;

// Function keys carry character code 0, so the scan code alone tells them apart.
keyboard::Key f2() {
    return keyboard::Key{0, keyboard::ScanF2};
}

// Runs every window test once per layout. A test sets the player's balances, queues its keys and
// then calls the window, which returns only when those keys have closed it; a script without the
// closing key would leave it waiting.
class BankWindows : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    void SetUp() override {
        keyrig::start();
        // gameState is global and outlives a test, so it is cleared before the fields below are
        // set.
        gameState = GameState{};
        gameState.playerCount = 1;
        // The windows take the round from here, so the period starts in the tests count back from
        // 10.
        gameState.currentRound = 10;
        if (ega()) {
            graph::initGraph(graph::EgaVgaCard, 0);
        } else {
            graph::initGraph(graph::CgaCard, 4);
        }
        // Draws stripes that change from row to row, so a window that does not put back the
        // picture beneath it fails the page comparison.
        for (int y = 0; y < 200; ++y) {
            graph::setColor(y % 5);
            graph::line(0, y, 639, y);
        }
        // Players count from 1; the windows are called with this same number.
        gameState.players[1] = gamedata::newPlayerRecord("Anna");
        // Gives each test a credit line of 15000 unless it changes the holdings.
        holdShares(player(), 30000);
    }
    // Graphics are closed while a backend is still selected, and only then is it dropped.
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    bool ega() const { return GetParam() == GraphicsVariant::EgaVga; }
    // Returns the record inside gameState, not a copy, so what a test sets is what the window sees
    // and what the window books can be checked here.
    static PlayerRecord& player() { return gameState.players[1]; }
    // One key per wait, so that the 15-key buffer never overflows; "F1", "F2", "Esc", "Enter"
    // or digits.
    static void keys(const std::vector<std::string>& words) {
        for (const std::string& w : words) {
            std::vector<keyboard::Key> ks;
            if (w == "F1") {
                ks.push_back(keyrig::kF1);
            } else if (w == "F2") {
                ks.push_back(f2());
            } else if (w == "Esc") {
                ks.push_back(keyrig::kEsc);
            } else if (w == "Enter") {
                ks.push_back(keyrig::kEnter);
            } else {
                // Any other word is typed character by character: "15001" becomes five keys.
                for (char c : w) {
                    ks.push_back(keyrig::ch(c));
                }
            }
            for (keyboard::Key k : ks) {
                // The key is captured by value because the step runs later, when ks no longer
                // exists.
                keyrig::then([k] { keyboard::push(k); });
            }
        }
    }
    // Copies page 0, one byte per pixel, so that later drawing cannot change the saved picture.
    std::vector<uint8_t> page() const {
        const uint8_t* p = graph::pagePixels(0);
        return std::vector<uint8_t>(p, p + 640 * 200);
    }
    int beeps() const {
        int n = 0;
        for (const auto& t : keyrig::rig.tones) {
            // Counts only tones with exactly this pitch and length. The comparison adds 1 for a
            // match and 0 otherwise.
            n += t == std::pair<uint32_t, uint32_t>(4200, 15);
        }
        return n;
    }
    // A refused key: the beep on CGA/Hercules, the bell on EGA/VGA (or where the window rings).
    void expectRefusals(int n, bool ringsOnCga = false) const {
        // The other kind of sound must be absent too, so a refusal that uses the wrong one for its
        // layout fails.
        if (ega() || ringsOnCga) {
            EXPECT_EQ(keyrig::bells(), n);
            EXPECT_EQ(beeps(), 0);
        } else {
            EXPECT_EQ(beeps(), n);
            EXPECT_EQ(keyrig::bells(), 0);
        }
    }
};

// 15001 is above the line and refused, 5000 is booked (credit 5000, cash 7000). Then 6000 is more
// than the credit and refused, and 1500 is repaid, leaving credit 3500 and cash 5500. A refused
// amount leaves its field open for the next try and makes no sound, hence no refusals at the end.
TEST_P(BankWindows, CreditTakenAndRepaid) {
    player().cash = 2000;
    keys({"F1", "15001", "Enter", "5000", "Enter", "F2", "6000", "Enter", "1500", "Enter", "Esc"});
    std::vector<uint8_t> before = page();
    screenlog::start();
    trading::creditWindow(GetParam(), 1);
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_DOUBLE_EQ(player().credit, 3500);
    EXPECT_DOUBLE_EQ(player().cash, 5500);
    // Closing the window must restore every pixel it covered.
    EXPECT_EQ(page(), before);
    EXPECT_EQ(screenlog::lastAt(texts, kX1 + 10, kY1 + 30), "Ihre Kreditlinie:     15000");
    EXPECT_EQ(screenlog::lastAt(texts, kX1 + 10, kY1 + 40), "Ihr Kredit......:         0");
    // The credit is written again in its place after each booking.
    std::vector<screenlog::Text> credit = screenlog::at(texts, kX1 + 154, kY1 + 40);
    // One write for each of the two bookings; the frame's own value belongs to the text at another
    // x. ASSERT stops here, because the lines below would index past a shorter list.
    ASSERT_EQ(credit.size(), 2u);
    EXPECT_EQ(credit[0].text, "     5000");
    EXPECT_EQ(credit[1].text, "     3500");
    expectRefusals(0);
}

// Sounds add up over both windows: one for F1 with the line used up, then one each for F1 and F2
// when the player has neither shares nor credit.
TEST_P(BankWindows, CreditKeysWithoutTheirPreconditionOnlySound) {
    player().credit = 15000;  // the whole line is used
    keys({"F1", "Esc"});
    trading::creditWindow(GetParam(), 1);
    player().credit = 0;
    holdShares(player(), 0);
    keys({"F1", "F2", "Esc"});
    trading::creditWindow(GetParam(), 1);
    expectRefusals(3);
    EXPECT_DOUBLE_EQ(player().cash, 0);
}

TEST_P(BankWindows, RepayingIsRedrawnAlsoAfterEsc) {
    player().cash = 100;
    player().credit = 800;
    // The first Esc leaves the amount field, the second closes the window. Nothing is booked, yet
    // the credit is written again at its place.
    keys({"F2", "Esc", "Esc"});
    screenlog::start();
    trading::creditWindow(GetParam(), 1);
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_EQ(screenlog::lastAt(texts, kX1 + 154, kY1 + 40), "      800");
}

// With 1500 already withdrawn, 600 is refused (2100) and 500 accepted (2000). The key F1 still
// works afterwards, as the period is only 2 rounds old, but even 1 DM more is refused, so the
// first Esc leaves the field and the second the window.
TEST_P(BankWindows, SavingsWithdrawalLimitOfThePeriod) {
    player().cash = 100;
    player().savings = 5000;
    player().savingsWithdrawn = 1500;
    player().savingsPeriodStart = 8;
    keys({"F1", "600", "Enter", "500", "Enter", "F1", "1", "Enter", "Esc", "Esc"});
    screenlog::start();
    trading::savingsWindow(GetParam(), 1);
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_DOUBLE_EQ(player().cash, 600);
    EXPECT_DOUBLE_EQ(player().savings, 4500);
    EXPECT_DOUBLE_EQ(player().savingsWithdrawn, 2000);
    // Both values again, one cell left of where the frame wrote them.
    EXPECT_EQ(screenlog::lastAt(texts, kX1 + 194, kY1 + 30), "    600");
    EXPECT_EQ(screenlog::lastAt(texts, kX1 + 194, kY1 + 40), "   4500");
    // The frame's text keeps the old balance, because a booking rewrites only the number and not
    // the label.
    EXPECT_EQ(screenlog::lastAt(texts, kX1 + 10, kY1 + 40), "Ihr Sparbuchstand.....:    5000");
}

// F1 is refused since 10 - 5 = 5 rounds have passed, and this window rings the bell on both
// layouts. Paying in has no such condition: 300 moves from cash to savings.
TEST_P(BankWindows, SavingsWithdrawalAfterThePeriodRings) {
    player().savings = 5000;
    player().savingsPeriodStart = 5;  // 5 rounds ago
    keys({"F1", "F2", "300", "Enter", "Esc"});
    player().cash = 1000;
    trading::savingsWindow(GetParam(), 1);
    expectRefusals(1, true);
    EXPECT_DOUBLE_EQ(player().savings, 5300);
    EXPECT_DOUBLE_EQ(player().cash, 700);
}

// The limit of 10000 is used up, so the first withdrawal of 1 is refused although the period is 6
// rounds old. The renewal follows it: the second F1 finds the counter at 0 and 1000 goes through.
// Then 9999 is below the minimum deposit, and 10000 is paid in.
TEST_P(BankWindows, FixedDepositPeriodStartsAgainAfterTheRefusedWithdrawal) {
    player().cash = 25000;
    player().fixedDeposit = 20000;
    player().depositWithdrawn = 10000;
    player().depositPeriodStart = 4;  // 6 rounds ago
    keys({"F1", "1", "Enter", "Esc", "F1", "1000", "Enter", "F2", "9999", "Enter", "10000", "Enter",
          "Esc"});
    trading::fixedDepositWindow(GetParam(), 1);
    EXPECT_DOUBLE_EQ(player().depositWithdrawn, 1000);
    EXPECT_EQ(player().depositPeriodStart, 10);
    EXPECT_DOUBLE_EQ(player().fixedDeposit, 20000 - 1000 + 10000);
    EXPECT_DOUBLE_EQ(player().cash, 25000 + 1000 - 10000);
}

TEST_P(BankWindows, FixedDepositWithdrawalFieldStaysOnEgaOnly) {
    player().fixedDeposit = 5000;
    keys({"F1", "5", "Enter"});
    // Runs when the window waits for its next key, after the withdrawal of 5 is booked, so it sees
    // what is left of the field. It also has to push Esc, or the window would not end.
    keyrig::then([this] {
        // The digit typed at the field's first cell.
        std::string cell = glyphs::readText(0, kX1 + 146 + 8, kY1 + 50, 1);
        EXPECT_EQ(cell, ega() ? "5" : " ");
        keyboard::push(keyrig::kEsc);
    });
    trading::fixedDepositWindow(GetParam(), 1);
    EXPECT_DOUBLE_EQ(player().cash, 5);
}

// The amount field opens without a function key. 50 is refused and 51 bought, after which the
// window closes by itself, so no Esc is queued. The period restarts in round 10, but the 700
// already sold in it still count.
TEST_P(BankWindows, BondsBoughtAboveFiftyAndTheWindowCloses) {
    player().cash = 1000;
    player().federalBondsWithdrawn = 700;
    std::vector<uint8_t> before = page();
    keys({"50", "Enter", "51", "Enter"});
    trading::buyBondsWindow(GetParam(), 1);
    EXPECT_DOUBLE_EQ(player().cash, 949);
    EXPECT_DOUBLE_EQ(player().federalBonds, 51);
    EXPECT_EQ(player().federalBondsPeriodStart, 10);
    EXPECT_DOUBLE_EQ(player().federalBondsWithdrawn, 700);
    EXPECT_EQ(page(), before);
}

TEST_P(BankWindows, BondSaleLimitAndThePeriodRenewedOnClosing) {
    player().federalBonds = 20000;
    player().federalBondsPeriodStart = 0;  // 10 rounds ago: still the same period
    // 10001 is over the limit; 10000 uses it up exactly and closes the window.
    keys({"10001", "Enter", "10000", "Enter"});
    trading::sellBondsWindow(GetParam(), 1);
    EXPECT_DOUBLE_EQ(player().cash, 10000);
    EXPECT_DOUBLE_EQ(player().federalBondsWithdrawn, 10000);
    EXPECT_EQ(player().federalBondsPeriodStart, 0);
    // Now 11 rounds have passed. The sale of 1 is still refused, since 10000 + 1 is over the old
    // limit and 10000 bonds remain to sell. Only closing the window renews the period, which the
    // unchanged cash confirms.
    gameState.currentRound = 11;
    keys({"1", "Enter", "Esc"});
    trading::sellBondsWindow(GetParam(), 1);
    EXPECT_DOUBLE_EQ(player().federalBondsWithdrawn, 0);
    EXPECT_EQ(player().federalBondsPeriodStart, 11);
    EXPECT_DOUBLE_EQ(player().cash, 10000);
}

TEST_P(BankWindows, FrameTextsOfTheLayout) {
    struct Case {
        // All five windows share this signature, so the table can hold them as plain function
        // pointers.
        void (*window)(GraphicsVariant, int);
        int x, y;
        const char* cga;
        const char* ega;
    };
    // Each row looks up one text by its exact start position. The literals are split after \x81
    // because a hex escape takes in every hex digit that follows, and the c of "ckzahlen" is one.
    const Case cases[] = {
        {trading::creditWindow, kX1 + 115, kY1 + 5, "--   K r e d i t   --",
         "--   K r e d i t   --"},
        {trading::creditWindow, kX1 + 14, 126,
         "<F1> aufnehmen   <F2> zur\x81"
         "ckzahlen     <ESC> Ende",
         "<F1> aufnehmen   <F2> zur\x81"
         "ckzahlen    <ESC> Ende"},
        {trading::savingsWindow, kX1 + 100, kY1 + 5, "--    S P A R B U C H    --",
         "  --   S P A R B U C H   --"},
        {trading::savingsWindow, kX1 + 10, kY1 + 50,
         "Transferbetrag........:", "Transfer-Betrag.......:"},
        {trading::fixedDepositWindow, kX1 + 100, kY1 + 5, "--   F E S T G E L D   --",
         "--     F E S T G E L D    --"},
        {trading::fixedDepositWindow, kX1 + 10, 126, "<F1> abheben    <F2> einzahlen  <ESC> Ende",
         "<F1> abheben    <F2> einzahlen  <ESC> Ende"},
        {trading::buyBondsWindow, kX1 + 10, kY1 + 40, "Ak.Schatzbr.Wert:       0",
         "Ak.Schatzbr.Wert:       0"},
        {trading::sellBondsWindow, kX1 + 10, kY1 + 20, "Name..............: Anna",
         "Name............: Anna"},
        {trading::sellBondsWindow, kX1 + 10, kY1 + 40, "Ihre Bd.Schatz-Br.:       0",
         "Ihre Bd.Schatzbr:       0"},
        {trading::sellBondsWindow, kX1 + 10, 126, "              <ESC> Ende",
         "              <ESC> Ende"},
    };
    for (const Case& c : cases) {
        // Esc alone closes each window, so only what the frame draws on opening is logged, apart
        // from what closing writes.
        keys({"Esc"});
        screenlog::start();
        c.window(GetParam(), 1);
        std::vector<screenlog::Text> texts = screenlog::stop();
        // The CGA text also labels the row in a failure message, on either layout.
        EXPECT_EQ(screenlog::lastAt(texts, c.x, c.y), ega() ? c.ega : c.cga) << c.cga;
    }
}

// The windows over the trading screen match their golden shots (KW_TEST_SHOTS=folder keeps
// them for a look).
TEST_P(BankWindows, Shot) {
    // Each layout has its own set of golden pictures, because texts and colours differ.
    goldens::Set golden(std::string("bank-") + (ega() ? "ega" : "cga"));
    // Drive P: stands for the folder with the layout's pictures, so showPicture can load the board
    // by a DOS name.
    std::string disk = std::string(KW_DIST_DIR) + (ega() ? "/disk2" : "/disk1");
    dosfs::mapDrive('P', {disk});
    if (!ega()) {
        graph::setPalette(0, 15);
        graph::setPalette(1, 0);
    }
    player().cash = 23456;
    player().credit = 2000;
    player().savings = 1200;
    player().fixedDeposit = 12000;
    player().federalBonds = 800;
    struct Shot {
        void (*window)(GraphicsVariant, int);
        const char* name;
        // Keys typed before the picture is taken, so a shot can show a half-filled field or a
        // finished booking.
        std::vector<std::string> before;
    };
    const Shot shots[] = {
        {trading::creditWindow, "credit", {"F1", "1200"}},
        {trading::savingsWindow, "savings", {"F2", "300", "Enter"}},
        {trading::fixedDepositWindow, "deposit", {}},
        {trading::buyBondsWindow, "buybonds", {"75"}},
        {trading::sellBondsWindow, "sellbonds", {"75"}},
    };
    for (const Shot& s : shots) {
        // Loaded again for each shot, so that no window is drawn over remains of the one before.
        media::showPicture(ega() ? "P:STOCK.PIC" : "P:STOCK.CGA", !ega());
        keys(s.before);
        std::string name = std::string("bank-") + s.name + (ega() ? "-ega" : "-cga");
        // Taken while the window waits, after the keys in s.before have been handled. The Esc
        // pushed here leaves an open field or closes the window.
        keyrig::then([name] {
            screenlog::shot(name);
            keyboard::push(keyrig::kEsc);
        });
        // A second Esc for windows where the first one only left the amount field, as in the
        // credit shot.
        keys({"Esc"});
        s.window(GetParam(), 1);
        // Where the first Esc already closed the window, the second is still queued. It has to go,
        // or it would be played into the next window before its own keys.
        keyrig::rig.steps.clear();
    }
    dosfs::unmapDrive('P');
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, BankWindows,
                         ::testing::Values(GraphicsVariant::CgaHercules, GraphicsVariant::EgaVga),
                         [](const auto& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return info.param == GraphicsVariant::EgaVga ? "EgaVga" : "Cga";
                         });

}  // namespace
