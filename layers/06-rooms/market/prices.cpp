// Prices that follow the shares: the fund price, the short price history and the market mood.
#include <vector>

#include "gamedata/gamedata.h"
#include "market/market.h"
#include "platform/dosfs.h"

namespace market {

namespace {

// The new game's references, should the starting share list be unreadable too.
constexpr double kNewGameFundBasketSum = 5230.0;
constexpr double kNewGameIndexSum = 14280.0;

struct MoodStep {
    double atLeast;  // percent change from the reference
    const char* word;
};
// Rising (or unchanged) and falling markets, strongest first; the last word takes the rest.
// CP437: \x94 is ö.
const MoodStep kRisingMoods[] = {
    {10.0, "Hausse"}, {5.0, "fest"}, {2.0, "anziehend"}, {0.5, "freundlich"}, {0.0, "behauptet"}};
const MoodStep kFallingMoods[] = {{10.0, "Baisse"},
                                  {5.0, "schwach"},
                                  {2.0, "leichter"},
                                  {0.5,
                                   "abbr\x94"
                                   "ckelnd"},
                                  {0.0, "lustlos"}};

template <size_t N>
const char* moodOf(const MoodStep (&steps)[N], double change) {
    for (const MoodStep& step : steps) {
        if (change >= step.atLeast) {
            return step.word;
        }
    }
    return steps[N - 1].word;
}

// Sum of the starting prices of AKTIERUN.DAT, of the basket only or of all shares; 0 when the
// file cannot be read.
double startingSum(bool basketOnly) {
    std::vector<uint8_t> bytes;
    if (dosfs::readAll(gameState.programDrive + gamedata::startSharesFileName, bytes) !=
        dosfs::ioOk) {
        return 0.0;
    }
    int records = static_cast<int>(bytes.size() / gamedata::shareRecordSize);
    auto priceOf = [&](int share) -> double {
        if (share > records) {
            return 0.0;
        }
        return gamedata::decodeShare(bytes.data() + (share - 1) * gamedata::shareRecordSize).price;
    };
    double sum = 0.0;
    if (basketOnly) {
        for (uint8_t share : gamedata::fundBasket) {
            sum += priceOf(share);
        }
    } else {
        for (int share = 1; share <= shareCount; ++share) {
            sum += priceOf(share);
        }
    }
    return sum;
}

// A reference sum of the control file, or the shipped one where damage left it unusable.
double usableReference(double stored, double (*shipped)()) {
    return stored > 0.0 ? stored : shipped();
}

}  // namespace

double fundBasketPriceSum() {
    double sum = 0.0;
    for (uint8_t share : gamedata::fundBasket) {
        sum += gameState.shares[share].price;
    }
    return sum;
}

double sharePriceSum() {
    double sum = 0.0;
    for (int share = 1; share <= shareCount; ++share) {
        sum += gameState.shares[share].price;
    }
    return sum;
}

double shippedFundBasketSum() {
    double sum = startingSum(true);
    return sum > 0.0 ? sum : kNewGameFundBasketSum;
}

double shippedIndexSum() {
    double sum = startingSum(false);
    return sum > 0.0 ? sum : kNewGameIndexSum;
}

void updateFundPrice() {
    double sum = fundBasketPriceSum();
    double reference = usableReference(gameState.fundBasketSum, shippedFundBasketSum);
    gameState.fundPrice = gameState.fundPrice * (sum / reference);
    gameState.fundBasketSum = sum;
}

void recordPriceHistory() {
    if (gameState.historyCount >= historyLength) {
        for (int share = 1; share <= shareCount; ++share) {
            auto& history = gameState.priceHistory[share];
            for (int entry = 1; entry < historyLength; ++entry) {
                history[entry] = history[entry + 1];
            }
            history[historyLength] = gameState.shares[share].price;
        }
        gameState.historyCount = historyLength;
        return;
    }
    gameState.historyCount += 1;
    for (int share = 1; share <= shareCount; ++share) {
        gameState.priceHistory[share][gameState.historyCount] = gameState.shares[share].price;
    }
}

const char* marketMoodWord(double sum, double reference) {
    if (sum >= reference) {
        return moodOf(kRisingMoods, (sum / reference) * 100.0 - 100.0);
    }
    // A market at 0 (only a damaged share file can hold one) has fallen as far as it can.
    if (sum <= 0.0) {
        return kFallingMoods[0].word;
    }
    return moodOf(kFallingMoods, (reference / sum) * 100.0 - 100.0);
}

const char* takeMarketMood() {
    double sum = sharePriceSum();
    const char* word = marketMoodWord(sum, usableReference(gameState.indexSum, shippedIndexSum));
    gameState.indexSum = sum;
    return word;
}

}  // namespace market
