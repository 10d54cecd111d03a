// The market engine without screens: drift, news effects, cuts and splits, fund price, history,
// mood and valuation, for four players over 100 rounds, and its parts on their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "market/market.h"
#include "platform/random.h"

namespace {

// The effect texts of the shipped message file (MELDUNG.DAT, 139-byte records with the
// effect text[120] at offset 5), or a few of the same shape when no disks were built.
std::vector<std::string> newsEffects() {
    std::vector<std::string> effects;
    std::ifstream in(KW_DIST_DIR "/disk2/MELDUNG.DAT", std::ios::binary);
    char record[139];
    while (in.read(record, sizeof record)) {
        int length = static_cast<uint8_t>(record[5]);
        effects.emplace_back(record + 6, std::min(length, 120));
    }
    if (effects.empty()) {
        effects = {" A+  03   B+0204   F+  02  ", " C+0108   B+0102  ", " G 2500  ",
                   " C-2708   B-0602  ",          " DI1405   EA2045  ", " V 192   D-  05  "};
    }
    return effects;
}

std::vector<ShareRecord> shippedShares() {
    std::vector<ShareRecord> shares;
    std::ifstream in(KW_DIST_DIR "/disk2/AKTIERUN.DAT", std::ios::binary);
    uint8_t record[gamedata::shareRecordSize];
    while (shares.size() < shareCount && in.read(reinterpret_cast<char*>(record), sizeof record)) {
        shares.push_back(gamedata::decodeShare(record));
    }
    while (shares.size() < shareCount) {
        shares.push_back(ShareRecord{"Aktie", 280});
    }
    return shares;
}

// Four players with cash and a spread of holdings, the shipped shares and the new-game values.
void newGame(const std::vector<ShareRecord>& shares) {
    gameState = GameState{};
    gameState.cardCode = 3;
    gameState.playerCount = 4;
    gameState.roundCount = 100;
    for (int i = 1; i <= 4; ++i) {
        PlayerRecord& p = gameState.players[i];
        p = gamedata::newPlayerRecord("Spieler");
        p.outOfPlay = 0;
        p.startCapital = 20000.0;
        p.cash = 8000.0;
        p.savings = 2000.0;
        p.dollars = 300;
        p.goldOunces = 4;
        p.fundUnits = 20;
        for (int s = i; s <= shareCount; s += 5) {
            p.holdings[s].quantity = 10 * i + s;
            p.holdings[s].buyPrice = shares[s - 1].price;
        }
    }
    for (int s = 1; s <= shareCount; ++s) {
        gameState.shares[s] = shares[s - 1];
        gameState.priceHistory[s][1] = shares[s - 1].price;
    }
    gameState.historyCount = 1;
    gameState.goldPrice = 400.0;
    gameState.dollarRate = 1.7;
    gameState.securitiesPrice = 100.0;
    gameState.fundBasketSum = 5230.0;
    gameState.fundPrice = 50.0;
    gameState.indexSum = 14280.0;
}

// One game: a drift at every round start after round 0; per turn the valuation with its
// verdict, one or two news items with their follow-ups and the mood; the depot board's
// columns once a round.
void playGame(const std::vector<std::string>& effects) {
    for (int round = 0; round <= 100; ++round) {
        gameState.currentRound = static_cast<uint8_t>(round);
        if (round > 0) {
            market::marketDrift();
        }
        for (int player = 1; player <= 4; ++player) {
            gameState.currentPlayer = static_cast<uint8_t>(player);
            if (gameState.players[player].outOfPlay != 0) {
                continue;
            }
            market::assessNetWorth(player, true);
            uint32_t items = 1 + pcrandom::random(2);
            for (uint32_t k = 0; k < items; ++k) {
                gameState.currentNews.effects =
                    effects[pcrandom::random(static_cast<uint32_t>(effects.size()))];
                market::settleNews(player);
                benchmark::DoNotOptimize(market::takeMarketMood());
            }
        }
        for (int player = 1; player <= 4; ++player) {
            benchmark::DoNotOptimize(market::depotColumn(player));
        }
    }
}

void BM_EngineFourPlayersHundredRounds(benchmark::State& state) {
    const std::vector<std::string> effects = newsEffects();
    const std::vector<ShareRecord> shares = shippedShares();
    for (auto _ : state) {
        state.PauseTiming();
        newGame(shares);
        pcrandom::setSeed(1990);
        state.ResumeTiming();
        playGame(effects);
        benchmark::DoNotOptimize(gameState.fundPrice);
    }
    state.counters["rounds/s"] =
        benchmark::Counter(101.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFourPlayersHundredRounds)->Unit(benchmark::kMicrosecond);

void BM_MarketDrift(benchmark::State& state) {
    newGame(shippedShares());
    pcrandom::setSeed(7);
    for (auto _ : state) {
        market::marketDrift();
        // Keep the prices in the range a game holds them in.
        market::applyCapitalCuts();
        market::applySplits();
    }
}
BENCHMARK(BM_MarketDrift);

void BM_ApplyEffectsThirteenRecords(benchmark::State& state) {
    newGame(shippedShares());
    std::string effects;
    const char* const codes[] = {"A+  01", "B-0201", "C+0501", "D+  01", "E-  01",
                                 "F+  01", "DI0702", "G  100", "C-1101", "B+0801",
                                 "A-  01", "EA2218", "V 5010"};
    for (const char* code : codes) {
        effects += " " + std::string(code) + "  ";
    }
    // Every pass starts from the same prices (share 50 has no holders).
    std::array<int16_t, shareCount + 1> prices{};
    for (int s = 1; s <= shareCount; ++s) {
        prices[s] = gameState.shares[s].price;
    }
    for (auto _ : state) {
        market::applyEffects(1, effects);
        for (int s = 1; s <= shareCount; ++s) {
            gameState.shares[s].price = prices[s];
        }
    }
}
BENCHMARK(BM_ApplyEffectsThirteenRecords);

void BM_ValuationOfFourPlayers(benchmark::State& state) {
    newGame(shippedShares());
    for (auto _ : state) {
        for (int player = 1; player <= 4; ++player) {
            benchmark::DoNotOptimize(market::assessNetWorth(player, true));
        }
    }
}
BENCHMARK(BM_ValuationOfFourPlayers);

}  // namespace
