// The valuation at the start of a turn: the vulture's warning, elimination and the millionaire.
#include "market/internal.h"
#include "market/market.h"
#include "platform/graph.h"
#include "shell/shell.h"

namespace market {

namespace {

// Inclusive limit on everything owned plus cash: exactly 500 already eliminates.
constexpr double kBankruptcyLimit = 500.0;
constexpr double kMillion = 1000000.0;

// The three lines of a vulture screen; the name goes between prefix and suffix of line 1.
// CP437: \x81 is ü.
struct VultureTexts {
    // Used only outside EGA/VGA, where both screens share kEgaVulturePicture instead.
    const char* cgaPicture;
    const char* namePrefix;
    const char* secondLine;
};
const VultureTexts kWarning = {"GEIER.CGA", " Oh, ", " das sieht nicht gut aus f\x81r Sie"};
const VultureTexts kElimination = {"Geier.CGA", " Sie sind Pleite ",
                                   " Es tut mir leid, Sie sind ausgeschieden !!"};
const char* const kEgaVulturePicture = "Geier.PIC";
const char* const kContinueLine = " Weiter <ENTER>";

struct VultureLayout {
    int textColour;
};
const VultureLayout kCgaVulture = {0};
const VultureLayout kEgaVulture = {8};
constexpr int kTextX = 10;
constexpr int kLineY[] = {160, 170, 180};

// Picture and all three lines are drawn before revealBoard; the call then blocks until Return, so
// the turn cannot go on under the vulture.
void showVulture(const VultureTexts& texts, const std::string& name) {
    GraphicsVariant variant = graphicsVariant();
    bool ega = variant == GraphicsVariant::EgaVga;
    showBoardPicture(variant, ega ? kEgaVulturePicture : texts.cgaPicture);
    graph::setColor(ega ? kEgaVulture.textColour : kCgaVulture.textColour);
    graph::outTextXY(kTextX, kLineY[0], texts.namePrefix + name + ",");
    graph::outTextXY(kTextX, kLineY[1], texts.secondLine);
    graph::outTextXY(kTextX, kLineY[2], kContinueLine);
    revealBoard(variant);
    shell::waitForReturnKey();
    // The screen under the vulture comes back.
    flipBackBoard(variant);
}

}  // namespace

// Draws nothing: it stores the player's values in gameState and leaves the screens to
// checkNetWorth, which acts on the verdict.
NetWorthVerdict assessNetWorth(int player, bool withBankruptcyCheck) {
    PlayerRecord& p = gameState.players[player];
    double shareValue = 0.0;
    for (int j = 1; j <= shareCount; ++j) {
        // Widened before multiplying: 3,000,000 shares at 800 make 2,400,000,000, more than 32
        // signed bits hold.
        shareValue += static_cast<double>(static_cast<int64_t>(p.holdings[j].quantity) *
                                          gameState.shares[j].price);
    }
    double worth = shareValue;
    worth += p.savings;
    worth += p.fixedDeposit;
    worth += p.dollars * gameState.dollarRate;
    // Gold is priced in dollars, so it needs both factors: 2 ounces at 400 with a rate of 1.5 add
    // 1200.
    worth += p.goldOunces * gameState.goldPrice * gameState.dollarRate;
    worth += p.federalBonds;
    worth += p.fundUnits * gameState.fundPrice;
    worth += p.securities * gameState.securitiesPrice;
    gameState.shareValue[player] = shareValue;
    // The stored worth leaves out cash and credit; readers must add or subtract them themselves.
    gameState.worth[player] = worth;

    NetWorthVerdict verdict = NetWorthVerdict::Sound;
    if (withBankruptcyCheck) {
        // Credit does not count here: only what the player owns.
        double total = worth + p.cash;
        // Tested before the warning, since a total this low usually meets both conditions. With a
        // start capital of 10000, 500 eliminates, 4999 warns and 5000 passes.
        if (total <= kBankruptcyLimit) {
            verdict = NetWorthVerdict::Eliminated;
            // runRounds reads this again right after the check and skips the player's turn.
            p.outOfPlay = 1;
        } else if (total < p.startCapital / 2.0) {
            verdict = NetWorthVerdict::Warning;
        }
    }
    // Credit does count here, and the test runs even without the bankruptcy check: 900000 worth
    // plus 200000 cash less 150000 credit stays short at 950000. The flag is only ever set here;
    // runRounds clears it before its loop.
    if (worth + p.cash - p.credit >= kMillion) {
        gameState.millionaireReached = true;
    }
    return verdict;
}

void checkNetWorth(int player, bool withBankruptcyCheck) {
    NetWorthVerdict verdict = assessNetWorth(player, withBankruptcyCheck);
    const std::string& name = gameState.players[player].name;
    if (verdict == NetWorthVerdict::Warning) {
        showVulture(kWarning, name);
    } else if (verdict == NetWorthVerdict::Eliminated) {
        showVulture(kElimination, name);
    }
}

}  // namespace market
