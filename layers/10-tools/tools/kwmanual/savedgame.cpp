// A saved game for the manual's pictures of the vulture, a capital cut and a split: what a key
// script cannot bring about in a few turns.
#include <string>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "tools/kwmanual/kwmanual.h"

namespace kwmanual {

bool writeBoardsGame(const std::string& dir, std::string& error) {
    dosfs::mapDrive('C', {dir});
    gameState = GameState{};
    gameState.programDrive = "C:";
    gameState.playerCount = 2;
    gameState.roundCount = 8;
    gameState.players[1].name = "Anna";
    gameState.players[2].name = "Bernd";
    gamedata::createControlFile();
    gamedata::createPlayerFile();
    gamedata::loadStartShares();
    // Anna has lost more than half of her 20,000 DM; the vulture comes at her turn.
    PlayerRecord& anna = gameState.players[1];
    anna.startCapital = 20000;
    anna.cash = 5000;
    anna.outOfPlay = 0;
    anna.holdings[3] = {7, 60};
    PlayerRecord& bernd = gameState.players[2];
    bernd.startCapital = 10000;
    bernd.cash = 10000;
    bernd.outOfPlay = 0;
    bernd.holdings[19] = {5, 801};
    // Share 3 far below the cut, share 19 far above the split, whatever the news does.
    gameState.shares[3].price = 20;
    gameState.shares[19].price = 1200;
    gameState.currentRound = 3;
    gameState.lastPlayer = 2;  // Anna is next
    gamedata::saveShares();
    bool ok = gamedata::savePlayers() == dosfs::ioOk && gamedata::saveControl() == dosfs::ioOk;
    dosfs::unmapDrive('C');
    gameState = GameState{};
    if (!ok) {
        error = "cannot write the game files into " + dir;
    }
    return ok;
}

}  // namespace kwmanual
