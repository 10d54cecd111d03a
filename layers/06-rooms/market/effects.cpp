// The news-effect engine: the effect codes of a news item move prices, rates and a player's money.
#include "gamedata/gamedata.h"
#include "market/market.h"

namespace market {

namespace {

// Every record has this fixed length with no separator, so one missing character in the text
// shifts all records after it.
constexpr int kRecordLength = 9;
constexpr double kNewShareIssuePrice = 50.0;

// The fields of one effect record (positions 1-9; position 1 and 8-9 are not read). Each
// letter reads only its own fields.
struct EffectRecord {
    char letter = ' ';     // position 2
    char operation = ' ';  // position 3
    int number = 0;        // positions 4-5: share or sector
    double value = 0.0;    // positions 6-7: percent, DM per share or DM
    double money = 0.0;    // positions 4-7 of "G"
    int ratio = 0;         // position 6 of "V"
};

// A field that is not a number counts as 0.
int fieldInt(const std::string& text, size_t pos, size_t len) {
    // The error position is only there to satisfy the parser. It is dropped, so a malformed field
    // is not reported to the caller.
    int errorPos = 0;
    return gamedata::parseInt(text.substr(pos, len), errorPos);
}

double fieldReal(const std::string& text, size_t pos, size_t len) {
    int errorPos = 0;
    return gamedata::parseNumber(text.substr(pos, len), errorPos);
}

// The record that starts at `pos` of the effect text.
EffectRecord readRecord(const std::string& effects, size_t pos) {
    EffectRecord r;
    // The caller must leave nine characters from pos on, as applyEffects does; the position itself
    // is not checked here.
    r.letter = effects[pos + 1];
    r.operation = effects[pos + 2];
    // The money of "G" fills positions 4-7, which other letters divide into number and value.
    // Returning here keeps its digits from being read as a share number as well.
    if (r.letter == 'G') {
        r.money = fieldReal(effects, pos + 3, 4);
        return r;
    }
    r.number = fieldInt(effects, pos + 3, 2);
    if (r.letter == 'V') {
        r.ratio = fieldInt(effects, pos + 5, 1);
    } else {
        r.value = fieldReal(effects, pos + 5, 2);
    }
    return r;
}

bool validShare(int share) {
    return share >= 1 && share <= shareCount;
}

// +1 for "+", -1 for "-", 0 for any other operation.
int signOf(char operation) {
    return operation == '+' ? 1 : operation == '-' ? -1 : 0;
}

// The percentage applies to the current rate and the result stays unrounded, unlike a share price:
// 2.0 raised by 5 percent becomes 2.1.
void changeRate(double& rate, int sign, double percent) {
    rate = rate + sign * (rate * percent / 100.0);
}

void changeShareRange(int first, int last, int sign, double percent) {
    for (int share = first; share <= last; ++share) {
        changeSharePrice(share, sign, percent);
    }
}

// The amount goes to the dividend total and to the cash alike. With 20 shares at 3 DM both grow by
// 60.
void payDividend(PlayerRecord& player, int share, double perShare) {
    int32_t quantity = player.holdings[share].quantity;
    if (quantity != 0) {
        player.dividends += quantity * perShare;
        player.cash += quantity * perShare;
    }
}

// The letter selects the target and the sign the direction. "D" and "E" have a second meaning when
// the operation is a letter: "DI" pays a dividend and "EA" sets a share price outright. Only
// dividends and "G" use the player directly; price and rate changes affect the whole game.
void applyRecord(int player, const EffectRecord& r) {
    int sign = signOf(r.operation);
    PlayerRecord& p = gameState.players[player];
    switch (r.letter) {
        case 'A':
            if (sign != 0) {
                changeShareRange(1, shareCount, sign, r.value);
            }
            break;
        case 'B':
            if (sign != 0 && r.number >= 1 && r.number <= gamedata::sectorCount) {
                const gamedata::SectorEntry& sector = gamedata::sectorTable[r.number];
                changeShareRange(sector.firstShare, sector.lastShare, sign, r.value);
            }
            break;
        case 'C':
            if (sign != 0 && validShare(r.number)) {
                changeSharePrice(r.number, sign, r.value);
            }
            break;
        case 'D':
            if (sign != 0) {
                changeRate(gameState.dollarRate, sign, r.value);
            } else if (r.operation == 'I' && validShare(r.number)) {
                payDividend(p, r.number, r.value);
            }
            break;
        case 'E':
            if (sign != 0) {
                changeRate(gameState.goldPrice, sign, r.value);
            } else if (r.operation == 'A' && validShare(r.number)) {
                // The price is replaced, not moved by a percentage. In settleNews the cuts still
                // follow, so a price set to 40 here ends as 100.
                gameState.shares[r.number].price =
                    static_cast<int16_t>(gamedata::roundToLong(r.value));
            }
            break;
        case 'F':
            if (sign != 0) {
                changeRate(gameState.securitiesPrice, sign, r.value);
            }
            break;
        case 'G':
            p.cash += r.money;
            break;
        case 'V':
            // The operation is ignored for this letter, and number and ratio go on unchecked
            // because capitalIncrease rejects bad ones itself.
            capitalIncrease(r.number, r.ratio);
            break;
        default:
            break;
    }
}

}  // namespace

int effectTextLength(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga ? 120 : 100;
}

// The move is rounded to whole DM before it is applied: 33 raised by 7 percent gives a move of
// 2.31, so 2, and a price of 35. On very low prices a small percentage can round to no move at
// all.
void changeSharePrice(int share, int sign, double percent) {
    int16_t& price = gameState.shares[share].price;
    int32_t move = gamedata::roundToLong(price * percent / 100.0);
    price = static_cast<int16_t>(price + sign * move);
}

void capitalIncrease(int share, int ratio) {
    if (!validShare(share) || ratio <= 0) {
        return;
    }
    int16_t& price = gameState.shares[share].price;
    // The value of the subscription right comes off the price (a gain below 50 DM).
    int32_t right = gamedata::roundToLong((price - kNewShareIssuePrice) / (ratio + 1));
    // At a price of 200 and a ratio of 4 the right is 150 / 5 = 30, leaving 170. That is the
    // average of four old shares at 200 and one new one at 50. Below 50 the right is negative and
    // the price rises.
    price = static_cast<int16_t>(price - right);
    for (int i = 1; i <= playersInGame(); ++i) {
        PlayerRecord& p = gameState.players[i];
        HoldingEntry& h = p.holdings[share];
        if (h.quantity <= 0) {
            continue;
        }
        // Rounding up gives every holder at least one new share: 10 shares at ratio 4 bring 2 + 1
        // = 3, costing 150 DM.
        int32_t added = h.quantity / ratio + (h.quantity % ratio != 0 ? 1 : 0);
        p.cash -= added * kNewShareIssuePrice;
        if (p.cash < 0.0) {
            // The shortfall must be added to the credit before the cash is zeroed. With 100 DM in
            // cash and 150 to pay, the credit grows by 50.
            p.credit += -p.cash;
            p.cash = 0.0;
        }
        h.quantity += added;
    }
}

void applyEffects(int player, const std::string& effects) {
    // A rest shorter than nine characters is left out, so a text cut to 100 characters yields at
    // most 11 records and one of 120 at most 13. Records run in sequence, each working on the
    // prices the earlier ones left.
    for (size_t pos = 0; pos + kRecordLength <= effects.size(); pos += kRecordLength) {
        applyRecord(player, readRecord(effects, pos));
    }
}

SettledNews settleNews(int player) {
    const std::string& effects = gameState.currentNews.effects;
    applyEffects(player, effects.substr(0, effectTextLength(graphicsVariant())));
    SettledNews settled;
    // Cuts and splits cannot trigger each other, since a cut leaves 100 and a split 400, both
    // between the two limits.
    settled.cuts = applyCapitalCuts();
    settled.splits = applySplits();
    // The fund price and the history come last so that both use the prices after cuts and splits.
    updateFundPrice();
    recordPriceHistory();
    return settled;
}

}  // namespace market
