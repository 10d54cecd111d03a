// The rules of the round loop without screens: the round-start updates in their order, both
// deficit rules, the turn order with the savings period, and a game whose players are all out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "market/rounds.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "tests/support/keyrig.h"
#include "tests/support/tempdrive.h"

namespace {

// Every random draw is 0, so the market drift (whatever it does to share prices) is the same in
// every run; none of the values checked here depends on share prices.
uint32_t zeroInt(uint32_t) {
    return 0;
}
double zeroReal() {
    return 0.0;
}
const pcrandom::TestSource kZeros = {zeroInt, zeroReal};

class Rounds : public ::testing::Test {
  protected:
    void SetUp() override {
        pcrandom::setTestSource(&kZeros);
        gameState = GameState{};
        gameState.playerCount = 2;
        gameState.roundCount = 20;
        gameState.securitiesPrice = 100.0;
        gameState.federalBondRate = 0.1;
        for (int i = 1; i <= maxPlayers; ++i) {
            gameState.players[i] = gamedata::newPlayerRecord("P" + std::to_string(i));
            gameState.players[i].outOfPlay = 0;
        }
        for (int s = 1; s <= shareCount; ++s) {
            gameState.shares[s].price = 100;
        }
    }
    void TearDown() override { pcrandom::setTestSource(nullptr); }

    // Runs the updates of round `round`.
    void updatesOfRound(int round, GraphicsVariant variant = GraphicsVariant::EgaVga) {
        gameState.currentRound = static_cast<uint8_t>(round);
        market::roundStartUpdates(variant);
    }
    PlayerRecord& p1() { return gameState.players[1]; }
};

TEST_F(Rounds, SecuritiesGrowByHalfAPercentEachRound) {
    updatesOfRound(1);
    EXPECT_DOUBLE_EQ(gameState.securitiesPrice, 100.5);
    updatesOfRound(2);
    EXPECT_DOUBLE_EQ(gameState.securitiesPrice, 100.5 * 1.005);
}

TEST_F(Rounds, EveryThirtiethRoundPaysTheSecuritiesOutAtAHundredAndRestartsThePrice) {
    struct Case {
        int round;
        double paid;
        double priceAfter;
    };
    const Case cases[] = {
        {29, 0.0, 120.0 * 1.005}, {30, 700.0, 100.0}, {60, 700.0, 100.0}, {31, 0.0, 120.0 * 1.005}};
    for (const Case& c : cases) {
        SetUp();
        gameState.securitiesPrice = 120.0;  // the payout ignores the price
        p1().securities = 7;
        gameState.players[2].securities = 0;
        updatesOfRound(c.round);
        EXPECT_DOUBLE_EQ(p1().cash, c.paid) << "round " << c.round;
        EXPECT_EQ(p1().securities, 7) << "the units stay";
        EXPECT_DOUBLE_EQ(gameState.securitiesPrice, c.priceAfter) << "round " << c.round;
    }
}

TEST_F(Rounds, TheBondRateRisesInEvenRoundsBeforeThatRoundsInterest) {
    p1().federalBonds = 1000.0;
    updatesOfRound(1);
    EXPECT_DOUBLE_EQ(gameState.federalBondRate, 0.1);
    EXPECT_DOUBLE_EQ(p1().federalBonds, 1001.0);
    updatesOfRound(2);
    EXPECT_NEAR(gameState.federalBondRate, 0.2, 1e-12);
    EXPECT_NEAR(p1().federalBonds, 1001.0 * 1.002, 1e-9);
}

TEST_F(Rounds, SavingsAndFixedDepositEarnTheirInterestEveryRound) {
    p1().savings = 2000.0;
    p1().fixedDeposit = 10000.0;
    updatesOfRound(3);
    EXPECT_DOUBLE_EQ(p1().savings, 2002.0);
    EXPECT_DOUBLE_EQ(p1().fixedDeposit, 10020.0);
}

// Credit interest of ten percent every tenth round; a deficit moves into the credit by the
// layout's rule: CGA/Hercules adds it, EGA/VGA also adds ten percent of the credit again.
TEST_F(Rounds, CreditInterestEveryTenthRoundWithBothDeficitRules) {
    struct Case {
        const char* what;
        GraphicsVariant variant;
        int round;
        double cash, credit;
        double cashAfter, creditAfter;
    };
    const GraphicsVariant ega = GraphicsVariant::EgaVga;
    const GraphicsVariant cga = GraphicsVariant::CgaHercules;
    const Case cases[] = {
        {"paid from cash", ega, 10, 500.0, 1000.0, 400.0, 1000.0},
        {"paid from cash", cga, 20, 500.0, 1000.0, 400.0, 1000.0},
        {"no interest in round 9", ega, 9, 50.0, 1000.0, 50.0, 1000.0},
        {"no interest in round 11", cga, 11, 50.0, 1000.0, 50.0, 1000.0},
        {"deficit, CGA adds it", cga, 10, 50.0, 1000.0, 0.0, 1050.0},
        {"deficit, EGA charges the credit too", ega, 10, 50.0, 1000.0, 0.0, 1150.0},
        {"exactly paid", ega, 10, 100.0, 1000.0, 0.0, 1000.0},
        {"negative cash without credit, CGA", cga, 10, -200.0, 0.0, 0.0, 200.0},
        {"negative cash without credit, EGA", ega, 10, -200.0, 0.0, 0.0, 200.0},
        {"negative cash outside the tenth round stays", ega, 12, -200.0, 0.0, -200.0, 0.0},
    };
    for (const Case& c : cases) {
        SetUp();
        p1().cash = c.cash;
        p1().credit = c.credit;
        updatesOfRound(c.round, c.variant);
        EXPECT_NEAR(p1().cash, c.cashAfter, 1e-9) << c.what;
        EXPECT_NEAR(p1().credit, c.creditAfter, 1e-9) << c.what;
    }
}

// Round 30: the payout comes before the credit interest, so it can cover the interest.
TEST_F(Rounds, ThePayoutComesBeforeTheCreditInterest) {
    p1().securities = 2;
    p1().credit = 1000.0;
    updatesOfRound(30, GraphicsVariant::CgaHercules);
    EXPECT_DOUBLE_EQ(p1().cash, 100.0);
    EXPECT_DOUBLE_EQ(p1().credit, 1000.0);
}

TEST_F(Rounds, UpdatesReachEveryPlayerOfTheGameAlsoThoseOutOfPlay) {
    gameState.playerCount = 3;
    gameState.players[2].outOfPlay = 1;
    for (int i = 1; i <= maxPlayers; ++i) {
        gameState.players[i].savings = 1000.0;
    }
    updatesOfRound(1);
    EXPECT_DOUBLE_EQ(gameState.players[1].savings, 1001.0);
    EXPECT_DOUBLE_EQ(gameState.players[2].savings, 1001.0);
    EXPECT_DOUBLE_EQ(gameState.players[3].savings, 1001.0);
    EXPECT_DOUBLE_EQ(gameState.players[4].savings, 1000.0) << "not in the game";
}

// The turn order: players 1..playerCount, a new round with its updates after the last one.
TEST_F(Rounds, TurnsGoRoundThePlayersAndOnlyANewRoundGetsTheUpdates) {
    gameState.playerCount = 3;
    gameState.currentPlayer = 0;  // a new game: lastPlayer 0, round 0
    gameState.currentRound = 0;
    struct Step {
        int player, round;
        bool newRound;
    };
    const Step steps[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {1, 1, true},
                          {2, 1, false}, {3, 1, false}, {1, 2, true}};
    int updates = 0;
    double price = gameState.securitiesPrice;
    for (const Step& s : steps) {
        bool newRound = market::advanceTurn(GraphicsVariant::EgaVga);
        EXPECT_EQ(newRound, s.newRound);
        EXPECT_EQ(gameState.currentPlayer, s.player);
        EXPECT_EQ(gameState.currentRound, s.round);
        if (gameState.securitiesPrice != price) {
            ++updates;
            price = gameState.securitiesPrice;
        }
        EXPECT_EQ(updates, s.round) << "one update per round begun after round 0";
    }
}

TEST_F(Rounds, ADamagedLastPlayerBeginsANewRoundInsteadOfWrapping) {
    gameState.currentPlayer = 255;
    gameState.currentRound = 3;
    EXPECT_TRUE(market::advanceTurn(GraphicsVariant::EgaVga));
    EXPECT_EQ(gameState.currentPlayer, 1);
    EXPECT_EQ(gameState.currentRound, 4);
}

// The savings period renews at the player's own turn once it is more than four rounds old.
TEST_F(Rounds, TheSavingsPeriodRenewsAfterFourRounds) {
    struct Case {
        int periodStart, round;
        bool renewed;
    };
    const Case cases[] = {{0, 4, false}, {0, 5, true}, {3, 8, true}, {3, 7, false}, {20, 5, false}};
    for (const Case& c : cases) {
        SetUp();
        gameState.currentPlayer = 1;  // player 2's turn comes next, in the same round
        gameState.currentRound = static_cast<uint8_t>(c.round);
        PlayerRecord& p2 = gameState.players[2];
        p2.savingsPeriodStart = static_cast<uint8_t>(c.periodStart);
        p2.savingsWithdrawn = 1500.0;
        market::advanceTurn(GraphicsVariant::CgaHercules);
        EXPECT_EQ(p2.savingsPeriodStart, c.renewed ? c.round : c.periodStart)
            << c.periodStart << "/" << c.round;
        EXPECT_DOUBLE_EQ(p2.savingsWithdrawn, c.renewed ? 0.0 : 1500.0);
        EXPECT_EQ(gameState.players[1].savingsWithdrawn, 0.0) << "only the player whose turn it is";
    }
}

// A game whose players are all out runs through every round without a key and ends normally:
// saved with round 101, the end picture's wait, then the board waits for Return.
class AllOut : public Rounds {
  protected:
    void SetUp() override {
        Rounds::SetUp();
        keyrig::start();
        graph::initGraph(graph::EgaVgaCard, 0);
        gameState.programDrive = "C:";
        gameState.pictureDrive = "C:";
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
        Rounds::TearDown();
    }
};

TEST_F(AllOut, RoundsRunToTheLastAndTheGameEndsNormally) {
    tempdrive::TempDrive drive{'C'};
    gameState.playerCount = 2;
    gameState.roundCount = 12;
    gamedata::createControlFile();
    gamedata::createPlayerFile();  // both players outOfPlay
    gamedata::saveShares();
    gameState.currentRound = 0;
    gameState.lastPlayer = 0;
    gameState.federalBondRate = 0.1;
    keyrig::then([] { keyrig::push({keyrig::kEnter}); });

    game::runRounds(GraphicsVariant::EgaVga);

    EXPECT_TRUE(gameState.gameOver);
    EXPECT_NEAR(gameState.securitiesPrice, 100.0 * std::pow(1.005, 12), 1e-9)
        << "rounds 1 to 12 got their updates";
    EXPECT_NEAR(gameState.federalBondRate, 0.7, 1e-9);
    EXPECT_EQ(gameState.currentPlayer, 2);
    EXPECT_TRUE(keyrig::rig.steps.empty()) << "the board waited for Return";
    const auto& delays = keyrig::rig.delays;
    EXPECT_NE(
        std::find_if(delays.begin(), delays.end(), [](const auto& d) { return d.first == 6000u; }),
        delays.end())
        << "the end picture's wait";
    gamedata::loadControl();
    EXPECT_EQ(gameState.currentRound, 101);
    EXPECT_EQ(gameState.lastPlayer, 0) << "only a quit moves lastPlayer";
}

}  // namespace
