// The vulture after the valuation at the start of a turn: its warning and the elimination.
#include "game/game.h"
#include "market/market.h"
#include "platform/graph.h"
#include "screens/screens.h"

namespace game {

namespace {

// The three lines of a vulture screen; the name goes between prefix and suffix of line 1.
// CP437: \x81 is ü.
struct VultureTexts {
    const char* cgaPicture;
    const char* namePrefix;
    const char* secondLine;
};
const VultureTexts kWarning = {.cgaPicture = "GEIER.CGA",
                               .namePrefix = " Oh, ",
                               .secondLine = " das sieht nicht gut aus f\x81r Sie"};
const VultureTexts kElimination = {.cgaPicture = "Geier.CGA",
                                   .namePrefix = " Sie sind Pleite ",
                                   .secondLine = " Es tut mir leid, Sie sind ausgeschieden !!"};
const char* const kEgaVulturePicture = "Geier.PIC";
const char* const kContinueLine = " Weiter <ENTER>";

struct VultureLayout {
    int textColour;
};
const VultureLayout kCgaVulture = {0};
const VultureLayout kEgaVulture = {8};
constexpr int kTextX = 10;
constexpr int kLineY[] = {160, 170, 180};

void showVulture(GraphicsVariant variant, const VultureTexts& texts, const std::string& name) {
    bool ega = variant == GraphicsVariant::EgaVga;
    screens::showBoardPicture(variant, ega ? kEgaVulturePicture : texts.cgaPicture);
    graph::setColor(ega ? kEgaVulture.textColour : kCgaVulture.textColour);
    graph::outTextXY(kTextX, kLineY[0], texts.namePrefix + name + ",");
    graph::outTextXY(kTextX, kLineY[1], texts.secondLine);
    graph::outTextXY(kTextX, kLineY[2], kContinueLine);
    screens::revealBoard(variant);
    screens::waitForReturnKey();
    // The screen under the vulture comes back.
    screens::flipBackBoard(variant);
}

}  // namespace

void showNetWorthVerdict(GraphicsVariant variant, int player, market::NetWorthVerdict verdict) {
    const std::string& name = gameState.players[player].name;
    if (verdict == market::NetWorthVerdict::Warning) {
        showVulture(variant, kWarning, name);
    } else if (verdict == market::NetWorthVerdict::Eliminated) {
        showVulture(variant, kElimination, name);
    }
}

void checkNetWorth(GraphicsVariant variant, int player, bool withBankruptcyCheck) {
    showNetWorthVerdict(variant, player, market::assessNetWorth(player, withBankruptcyCheck));
}

}  // namespace game
