// The resume dialogue behind main-menu key "1": continue a saved game or begin a new one.
#include "game/game.h"
#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "pregame/pregame.h"
#include "screens/screens.h"
#include "shell/shell.h"

namespace shell {

namespace {

// CP437: \x94 is ö.
const char* const kResumeQuestion = "Begonnenes Spiel fortsetzen ? (J/N)";
const char* const kGameFinished = "Das letzte Spiel ist beendet.";
const char* const kNewGameQuestion =
    "M\x94"
    "chten Sie ein neues Spiel beginnen (J/N)";
// The name the game has always used here; the file layer matches it without case.
const char* const kControlFile = "Steuerng.dat";

struct ResumeLayout {
    int textColour;
};
const ResumeLayout kEgaLayout = {4};
const ResumeLayout kCgaLayout = {1};

// Keys until "J" or "N" (either case); returns the upper-case letter.
char readYesNo() {
    for (;;) {
        uint8_t ch = screens::readKeyScan().ch;
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<uint8_t>(ch - 'a' + 'A');
        }
        if (ch == 'J' || ch == 'N') {
            return static_cast<char>(ch);
        }
    }
}

// The round a normal end saves as its mark.
constexpr int kEndMarkRound = 101;

// The saved game may go on: EGA/VGA marks a finished game with round 101 (or more); the
// CGA/Hercules layout compares with the game's own length. The normal end leaves lastPlayer as
// it was, so on CGA/Hercules round 101 of a game of at most 100 rounds counts as finished too
// (only a longer game can really be in round 101).
bool savedGameUnfinished(GraphicsVariant variant) {
    if (variant == GraphicsVariant::EgaVga) {
        return gameState.currentRound < 100;
    }
    if (gameState.currentRound == kEndMarkRound && gameState.roundCount < kEndMarkRound) {
        return false;
    }
    return gameState.lastPlayer < gameState.playerCount ||
           gameState.currentRound < gameState.roundCount;
}

bool anyPlayerPending() {
    for (int i = 1; i <= playersInGame(); ++i) {
        if (gameState.players[i].outOfPlay != 0) {
            return true;
        }
    }
    return false;
}

// Offers the saved game. True when it was played (or the user declined a new game), false
// when a new game is to begin.
bool offerSavedGame(GraphicsVariant variant, const ResumeLayout& layout) {
    const std::string controlPath = gameState.programDrive + kControlFile;
    screens::systemMessageStrip(variant, true);
    graph::setColor(layout.textColour);
    screens::centerText(kResumeQuestion, 15);
    if (readYesNo() == 'J') {
        if (gamedata::loadControl() != dosfs::ioOk) {
            // Gone since it was found: there is nothing to resume.
            return false;
        }
        if (savedGameUnfinished(variant)) {
            gamedata::loadPlayers();
            if (anyPlayerPending()) {
                pregame::runEntryTest(variant);
            }
            game::startGame(variant);
            return true;
        }
        screens::systemMessageStrip(variant, false);
        graph::setColor(layout.textColour);
        screens::centerText(kGameFinished, 15);
        screens::centerText(kNewGameQuestion, 25);
        if (readYesNo() == 'N') {
            return true;
        }
    }
    dosfs::erase(controlPath);
    return false;
}

}  // namespace

void resumeOrNewGame(GraphicsVariant variant) {
    const ResumeLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
    if (variant == GraphicsVariant::CgaHercules) {
        screens::setCgaGamePalette();
    }
    if (fileExists(gameState.programDrive + kControlFile)) {
        if (offerSavedGame(variant, layout)) {
            return;
        }
    }
    pregame::enterPlayerData(variant);
    pregame::runEntryTest(variant);
    game::startGame(variant);
}

}  // namespace shell
