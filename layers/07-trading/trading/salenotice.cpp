// The sale notice: a telephone call from the bank on its own picture, with the ring tune, the
// result of the sale in DM and the speculation tax.
#include "gamedata/gamedata.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "screens/screens.h"
#include "trading/internal.h"
#include "trading/rules.h"

namespace trading {

namespace {

// The ring tune: half the frequency and the length in 15 ms steps, as the tune is stored;
// a value of 0 is a pause.
struct RingTone {
    uint16_t halfHz;
    uint8_t steps;
};
constexpr RingTone kRingTune[21] = {
    {392, 3}, {440, 2}, {523, 5}, {0, 2},   {392, 3}, {440, 2}, {523, 5},
    {0, 2},   {392, 3}, {440, 2}, {523, 5}, {0, 8},   {392, 3}, {440, 2},
    {523, 5}, {0, 4},   {392, 3}, {440, 2}, {523, 5}, {0, 3},   {392, 6},
};
constexpr uint32_t kBetweenRingsMs = 1760;

// CP437 texts: \x81 ü, \x94 ö.
const char* const kGreeting = " Guten Tag ";
const char* const kAmountHead = "In DM: ";
const char* const kTaxHead = " Steuern: ";
const char* const kGoodbye = "Auf wiederh\x94ren.";
const char* const kProfitLines[3] = {"Ich gratuliere.", "Sie haben mit Gewinn verkauft.",
                                     "Machen Sie weiter so. Viel Gl\x81"
                                     "ck"};
const char* const kLossLines[3] = {"Sie haben mit Verlust verkauft.",
                                   "Es tut mir leid, Ihnen diese unangenehme",
                                   "Mitteilung machen zu m\x81ssen."};

void playRingTune() {
    for (const RingTone& t : kRingTune) {
        screens::beep(2u * t.halfHz, 15u * t.steps);
    }
}

}  // namespace

void showSaleNotice(GraphicsVariant variant, const std::string& name, double amount, double tax,
                    bool profit) {
    const TradingLayout& l = tradingLayout(variant);
    bool ega = variant == GraphicsVariant::EgaVga;
    screens::drawPicture(variant, gameState.pictureDrive + l.verkaufPicture);
    screens::showDrawnPage(variant);
    graph::setColor(l.noticeColour);
    playRingTune();
    // Without sound there is no tune to wait between.
    if (gameState.soundOn) {
        pcclock::delay(kBetweenRingsMs);
    }
    playRingTune();

    std::string figures = kAmountHead + gamedata::formatReal(amount, 9, 2) + kTaxHead +
                          gamedata::formatReal(tax, 9, 2);
    const char* const* lines = profit ? kProfitLines : kLossLines;
    graph::setColor(l.noticeColour);
    graph::outTextXY(142, 60, kGreeting + name + ",");
    graph::outTextXY(150, 68, lines[0]);
    if (profit) {
        graph::outTextXY(150, 76, lines[1]);
        graph::outTextXY(150, 84, figures);
    } else {
        graph::outTextXY(150, 76, figures);
        graph::outTextXY(150, 84, lines[1]);
    }
    graph::outTextXY(150, 92, lines[2]);
    graph::outTextXY(150, 103, kGoodbye);
    if (ega) {
        graph::setColor(8);
    }
    screens::waitForReturnKey();
}

void presentSaleNotice(GraphicsVariant variant, int player, const SaleNotice& notice) {
    if (!notice.shown) {
        return;
    }
    const std::string& name = gameState.players[static_cast<size_t>(player)].name;
    // The trading screen stays under the notice and comes back after it.
    screens::Overlay overlay = screens::openOverlay(variant);
    showSaleNotice(variant, name, notice.amount, notice.tax, notice.profit);
    screens::closeOverlay(overlay);
}

}  // namespace trading
