// Purchases and sales chosen in the trade grid: the screen side of the trading rules (prompts,
// amounts, messages, the lists redrawn around price moves, the sale notices).
#include "platform/graph.h"
#include "trading/internal.h"
#include "trading/rules.h"
#include "trading/trading.h"

namespace trading {

namespace {

// Prompt texts (CP437) and field widths of the other assets, by layout.
struct AssetTexts {
    const char* buyPrompt[2];  // CGA/Hercules, EGA/VGA
    const char* sellPrompt[2];
    // Passed to readNumber as the most digits that can be typed, so a fund purchase stops at 999
    // while a fund sale takes up to 9999999.
    int16_t buyDigits;
    int16_t sellDigits;
};

// tradeAsset picks the row by the numeric value of Asset, so the rows must keep the order of that
// enum.
constexpr AssetTexts kAssetTexts[] = {
    {{"kaufe Dollar: ", "kaufe Dollar: "}, {"verkaufe Dollar: ", "verkaufe Dollar: "}, 7, 7},
    {{"kaufe Gold: ", "kaufe Gold: "}, {"verkaufe Gold: ", "verkaufe Gold: "}, 7, 7},
    {{"kaufe Investmentfonds: ", "kaufe Investment-Fonds:"},
     {"verkaufe Investmentfonds: ", "verkaufe Investment-Fonds:"},
     3,
     7},
    {{"kaufe Wertpapiere:", "Kaufe Wertpapiere:"},
     {"verkaufe Wertpapiere:", "verkaufe Wertpapiere:"},
     4,
     4},
};

int layoutIndex(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga ? 1 : 0;
}

}  // namespace

// Returns true when the purchase was refused and its message shown, with nothing applied; false
// once it is booked.
bool buyShares(GraphicsVariant variant, int player, int share, int n) {
    const TradingLayout& l = tradingLayout(variant);
    SharePurchase order = checkSharePurchase(player, share, n);
    if (order.message != msgDone) {
        showTransactionMessage(variant, order.message);
        return true;
    }
    // Erasing means drawing the list again in the erase colour, so it must come before
    // applySharePurchase: afterwards the new figures would be drawn and the old ones would stay
    // visible.
    if (order.block) {
        drawPriceList(variant, l.listErase);
    }
    applySharePurchase(player, share, n, order);
    if (order.block) {
        drawPriceList(variant, l.listColour);
    }
    return false;
}

bool sellShares(GraphicsVariant variant, int player, int share, int n) {
    const TradingLayout& l = tradingLayout(variant);
    int message = checkShareSale(player, share, n);
    if (message != msgDone) {
        showTransactionMessage(variant, message);
        return true;
    }
    // Runs only after the check has passed, so a refused sale leaves the list on screen, and
    // before the holdings change, so that the old figures are the ones overdrawn.
    drawHoldingsList(variant, player, l.listErase);
    SaleNotice notice = applyShareSale(player, share, n);
    presentSaleNotice(variant, player, notice);
    if (variant == GraphicsVariant::CgaHercules) {
        drawHoldingsList(variant, player, l.listColour);
    }
    return false;
}

// Repeats the prompt after each refusal; ends when a trade is booked or the entry is left
// unconfirmed.
void tradeAsset(GraphicsVariant variant, int player, Asset asset, bool buying) {
    const TradingLayout& l = tradingLayout(variant);
    const AssetTexts& t = kAssetTexts[static_cast<int>(asset)];
    for (;;) {
        clearMessageLine(variant);
        graph::setColor(l.promptColour);
        graph::outTextXY(
            250, 191,
            buying ? t.buyPrompt[layoutIndex(variant)] : t.sellPrompt[layoutIndex(variant)]);
        // Only realValue is used below: seven digits reach 9999999, far past the 32767 an int16_t
        // can hold.
        int16_t intValue = 0;
        double realValue = 0.0;
        bool confirmed = false;
        readNumber(variant, 550, 191, buying ? t.buyDigits : t.sellDigits, intValue, realValue,
                   confirmed, static_cast<uint8_t>(l.promptColour),
                   static_cast<uint8_t>(l.fieldBack));
        // Comes before the confirmation test, so a cancelled sale of dollars, gold or funds clears
        // its prompt too.
        if (!buying && asset != Asset::Securities) {
            clearMessageLine(variant);
        }
        // Without confirmation the values are not valid, so nothing may be computed from them.
        if (!confirmed) {
            return;
        }
        // The number as typed (at most seven digits): the rules refuse amounts that the
        // holding's 16-bit field cannot take instead of using their wrapped low half.
        int64_t amount = static_cast<int64_t>(realValue);
        // buyAsset checks and books in one call; sales are split in two so that the holdings can
        // be erased in between.
        if (buying) {
            int message = buyAsset(player, asset, amount);
            if (message == msgDone) {
                return;
            }
            showTransactionMessage(variant, message);
            continue;
        }
        int message = checkAssetSale(player, asset, amount);
        if (message != msgDone) {
            showTransactionMessage(variant, message);
            continue;
        }
        drawHoldingsList(variant, player, l.listErase);
        SaleNotice notice = applyAssetSale(player, asset, amount);
        presentSaleNotice(variant, player, notice);
        return;
    }
}

}  // namespace trading
