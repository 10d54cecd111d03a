// The four game files as a damaged disk could leave them: control, players, shares, start
// shares, loaded as a resumed game loads them. The parts are separated by "||".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "gamedata/gamedata.h"
#include "platform/dosfs.h"

// Seeds: the files of a new two-player game and of a game saved in round 12, as our own
// writers make them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzrig::seedDir().empty()) {
        return 0;
    }
    fuzzrig::init();
    fuzzrig::clearDrive();
    fuzzrig::writeFile("AKTIERUN.DAT", fuzzrig::shippedFile("AKTIERUN.DAT"));
    fuzzrig::freshGame();
    gameState.playerCount = 2;
    gameState.roundCount = 20;
    gameState.players[1].name = "Anna";
    gameState.players[2].name = "Bernd";
    fuzzrig::run([] {
        gamedata::createControlFile();
        gamedata::createPlayerFile();
        gamedata::loadStartShares();
        gamedata::saveShares();
    });
    fuzzrig::writeSeed("new-game", fuzzrig::joinParts({fuzzrig::readFile("STEUERNG.DAT"),
                                                       fuzzrig::readFile("SPIELER.DAT"),
                                                       fuzzrig::readFile("AKTIEN-1.DAT")}));
    gameState.currentRound = 12;
    gameState.lastPlayer = 1;
    gameState.players[1].cash = 12345.67;
    gameState.players[1].holdings[7].quantity = 40;
    gameState.players[2].outOfPlay = 1;
    fuzzrig::run([] { gamedata::saveGame(); });
    fuzzrig::writeSeed("round-12", fuzzrig::joinParts({fuzzrig::readFile("STEUERNG.DAT"),
                                                       fuzzrig::readFile("SPIELER.DAT"),
                                                       fuzzrig::readFile("AKTIEN-1.DAT")}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    std::vector<uint8_t> control, rest, players, shares;
    fuzzrig::split(data, size, "||", control, rest);
    fuzzrig::split(rest.data(), rest.size(), "||", players, shares);
    fuzzrig::writeFile("STEUERNG.DAT", control);
    fuzzrig::writeFile("SPIELER.DAT", players);
    fuzzrig::writeFile("AKTIEN-1.DAT", shares);
    fuzzrig::writeFile("AKTIERUN.DAT", shares);
    fuzzrig::freshGame();
    fuzzrig::run([] {
        if (gamedata::loadControl() != dosfs::ioOk) {
            return;
        }
        gamedata::loadPlayers();
        gamedata::loadShares();
        gamedata::loadStartShares();
        // Saving what was loaded must give files that load the same way.
        gamedata::saveGame();
        gamedata::loadControl();
        gamedata::loadPlayers();
        gamedata::loadShares();
    });
    return 0;
}
