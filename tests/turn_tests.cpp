// The turn and the round loop that the game and kwsim share: what the hooks see, in which
// order, and what has taken effect when they see it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/turn.h"
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "platform/random.h"

namespace {

// A game of two players in play, all shares at 100 DM, in round 1 of `rounds`.
void freshGame(int rounds) {
    gameState = GameState{};
    gameState.cardCode = 3;
    gameState.playerCount = 2;
    gameState.roundCount = static_cast<uint8_t>(rounds);
    gameState.currentRound = 1;
    gameState.currentPlayer = 0;
    for (int i = 1; i <= 2; ++i) {
        gameState.players[i] = gamedata::newPlayerRecord("Spieler" + std::to_string(i));
        gameState.players[i].outOfPlay = 0;
        gameState.players[i].cash = 20000.0;
        gameState.players[i].startCapital = 20000.0;
    }
    for (int k = 1; k <= shareCount; ++k) {
        gameState.shares[k] = ShareRecord{"Aktie " + std::to_string(k), 100};
        gameState.priceHistory[k][1] = 100;
    }
    gameState.shares[2].price = 700;
    gameState.historyCount = 1;
    gameState.goldPrice = 400.0;
    gameState.dollarRate = 1.7;
    gameState.securitiesPrice = 100.0;
    gameState.fundBasketSum = 2000.0;
    gameState.fundPrice = 50.0;
    gameState.indexSum = 5000.0;
}

// What the hooks of one test do and saw.
struct Script {
    std::vector<game::TurnStep> steps;  // the player's step at each news item, in turn
    int crashAt = -1;                   // the news item (0-based over the whole test) that crashes
    std::vector<std::string> events;
    int items = 0;
    int stepsTaken = 0;
    std::vector<int16_t> priceAtStep;     // share 1 when the player stepped
    std::vector<int16_t> priceAtSettled;  // share 1 when the boards would show
    std::vector<int16_t> splitAtSettled;  // share 2 when the boards would show
    std::vector<int> splitsAnnounced;
};
Script script;

// Every news item raises share 1 by 10 % and share 2 by 20 %, which takes it from 700 DM past
// the split limit.
const char* const kNewsEffects = " C+0110   C+0220  ";

void valued(const game::Turn& turn, market::NetWorthVerdict) {
    script.events.push_back("valued " + std::to_string(turn.player));
}
void drawNews(const game::Turn&, bool& catastrophe) {
    catastrophe = script.items == script.crashAt;
    ++script.items;
    gameState.currentNews = NewsMessage{};
    gameState.currentNews.effects = kNewsEffects;
    script.events.push_back("news");
}
game::TurnStep playerStep(const game::Turn&) {
    script.priceAtStep.push_back(gameState.shares[1].price);
    script.events.push_back("step");
    const size_t k = static_cast<size_t>(script.stepsTaken++);
    return k < script.steps.size() ? script.steps[k] : game::TurnStep::Done;
}
void settled(const game::Turn&, const market::SettledNews& s, bool crash) {
    script.priceAtSettled.push_back(gameState.shares[1].price);
    script.splitAtSettled.push_back(gameState.shares[2].price);
    script.splitsAnnounced.push_back(s.splits.count);
    script.events.push_back(crash ? "settled crash" : "settled");
}
void crashBegins(const game::Turn&) {
    script.events.push_back("crash begins");
}
void crashEnds(const game::Turn&) {
    script.events.push_back("crash ends");
}

const game::TurnHooks kHooks = {
    .valued = valued,
    .drawNews = drawNews,
    .playerStep = playerStep,
    .settled = settled,
    .crashBegins = crashBegins,
    .crashEnds = crashEnds,
};

class Turn : public ::testing::Test {
  protected:
    void SetUp() override {
        freshGame(3);
        script = Script{};
    }
};

// The number of news items a turn draws with the seed: one or two.
uint32_t itemsOfSeed(uint32_t seed) {
    pcrandom::setSeed(seed);
    return 1 + pcrandom::random(2);
}

// A seed whose first turn has two news items.
uint32_t twoItemSeed() {
    for (uint32_t seed = 1;; ++seed) {
        if (itemsOfSeed(seed) == 2) {
            return seed;
        }
    }
}

TEST_F(Turn, EachItemIsStepThenSettledWithTheWholeItemInEffect) {
    pcrandom::setSeed(twoItemSeed());
    EXPECT_EQ(game::playTurn({GraphicsVariant::EgaVga, 1}, kHooks), game::RoundsEnd::Played);
    EXPECT_EQ(script.events,
              (std::vector<std::string>{"news", "step", "settled", "news", "step", "settled"}));
    // The player steps at the prices before the item; the boards come after all of it, the
    // split included, and are told what was split.
    EXPECT_EQ(script.priceAtStep, (std::vector<int16_t>{100, 110}));
    EXPECT_EQ(script.priceAtSettled, (std::vector<int16_t>{110, 121}));
    EXPECT_EQ(script.splitAtSettled, (std::vector<int16_t>{400, 480}));
    EXPECT_EQ(script.splitsAnnounced, (std::vector<int>{1, 0}));
    EXPECT_EQ(gameState.historyCount, 3);
}

TEST_F(Turn, HowAStepEndsTheTurn) {
    struct Case {
        const char* what;
        game::TurnStep first;
        game::RoundsEnd end;
        std::vector<std::string> events;
        int16_t price;  // share 1 afterwards
    };
    const Case cases[] = {
        {"a trading visit ends it after its item",
         game::TurnStep::TradingVisit,
         game::RoundsEnd::Played,
         {"news", "step", "settled"},
         110},
        {"leaving the game leaves the item without effect",
         game::TurnStep::LeaveGame,
         game::RoundsEnd::Left,
         {"news", "step"},
         100},
    };
    for (const Case& c : cases) {
        freshGame(3);
        script = Script{};
        script.steps = {c.first};
        pcrandom::setSeed(twoItemSeed());
        EXPECT_EQ(game::playTurn({GraphicsVariant::EgaVga, 1}, kHooks), c.end) << c.what;
        EXPECT_EQ(script.events, c.events) << c.what;
        EXPECT_EQ(gameState.shares[1].price, c.price) << c.what;
    }
}

TEST_F(Turn, TheCrashTakesEffectBetweenItsHooksWithoutAStep) {
    script.crashAt = 0;
    pcrandom::setSeed(twoItemSeed());
    EXPECT_EQ(game::playTurn({GraphicsVariant::EgaVga, 1}, kHooks), game::RoundsEnd::Crash);
    EXPECT_EQ(script.events,
              (std::vector<std::string>{"news", "crash begins", "settled crash", "crash ends"}));
    EXPECT_EQ(script.priceAtSettled, (std::vector<int16_t>{110}));
    EXPECT_EQ(script.splitAtSettled, (std::vector<int16_t>{400}));
}

TEST_F(Turn, WithoutTheOptionalHooksATurnStillSettlesItsNews) {
    const game::TurnHooks onlyNews = {.valued = nullptr,
                                      .drawNews = drawNews,
                                      .playerStep = nullptr,
                                      .settled = nullptr,
                                      .crashBegins = nullptr,
                                      .crashEnds = nullptr};
    pcrandom::setSeed(twoItemSeed());
    EXPECT_EQ(game::playTurn({GraphicsVariant::EgaVga, 1}, onlyNews), game::RoundsEnd::Played);
    EXPECT_EQ(script.events, (std::vector<std::string>{"news", "news"}));
    EXPECT_EQ(gameState.shares[1].price, 121);
}

TEST_F(Turn, TheRoundsValueAndPlayEveryPlayerStillInTheGameToTheLastRound) {
    gameState.players[2].outOfPlay = 1;
    script.steps.assign(100, game::TurnStep::TradingVisit);  // one item a turn
    pcrandom::setSeed(1);
    EXPECT_EQ(game::playRounds(GraphicsVariant::EgaVga, kHooks), game::RoundsEnd::Played);
    int valuedOne = 0;
    for (const std::string& e : script.events) {
        EXPECT_NE(e, "valued 2") << "a player out of the game is not valued";
        valuedOne += e == "valued 1" ? 1 : 0;
    }
    // Rounds 1..3 (round 1 begins with the move to player 1).
    EXPECT_EQ(valuedOne, 3);
    EXPECT_EQ(script.stepsTaken, 3);
    EXPECT_TRUE(gameState.gameOver);
    EXPECT_EQ(gameState.currentRound, 3);
}

TEST_F(Turn, LeavingOrTheCrashEndsTheRoundsAtOnce) {
    struct Case {
        const char* what;
        bool leave;
        game::RoundsEnd end;
    };
    const Case cases[] = {
        {"left", true, game::RoundsEnd::Left},
        {"crash", false, game::RoundsEnd::Crash},
    };
    for (const Case& c : cases) {
        freshGame(3);
        script = Script{};
        if (c.leave) {
            script.steps = {game::TurnStep::LeaveGame};
        } else {
            script.crashAt = 0;
        }
        pcrandom::setSeed(1);
        EXPECT_EQ(game::playRounds(GraphicsVariant::EgaVga, kHooks), c.end) << c.what;
        EXPECT_EQ(script.items, 1) << c.what;
        EXPECT_EQ(gameState.currentPlayer, 1) << c.what;
        EXPECT_FALSE(gameState.gameOver) << c.what;
    }
}

}  // namespace
