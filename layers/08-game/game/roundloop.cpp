// The game start, the round loop with its turns and turn keys, and the three ends of a game.
#include <string>

#include "game/game.h"
#include "game/turn.h"
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "news/news.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "screens/screens.h"
#include "trading/trading.h"

namespace game {

namespace {

const char* const kQuitQuestion = "Wollen Sie das Spiel wirklich beenden? (J/N)";
const char* const kPleaseWait = "bitte warten...";
const char* const kBuildingBoard = "Kurstafel wird aufgebaut";

// The waits of the ends, in milliseconds.
constexpr uint32_t kCrashShowsNewsMs = 2500;
constexpr uint32_t kCrashPictureMs = 20000;
constexpr uint32_t kEndPictureMs = 6000;

// The nameplate of the player whose turn it is, under the news item.
constexpr int kNameX = 6;
constexpr int kNameY = 191;

struct RoundsLayout {
    int textColour;  // of the strip texts
    const char* crashPicture;
    const char* timeEndPicture;
    const char* millionEndPicture;
};
const RoundsLayout kEgaLayout = {.textColour = 4,
                                 .crashPicture = "REAKT.EGA",
                                 .timeEndPicture = "ENDETIME.PIC",
                                 .millionEndPicture = "ENDEMILL.PIC"};
const RoundsLayout kCgaLayout = {.textColour = 1,
                                 .crashPicture = "REAKT.CGA",
                                 .timeEndPicture = "ENDETIME.CGA",
                                 .millionEndPicture = "ENDEMILL.CGA"};

const RoundsLayout& layoutOf(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
}

// A full-screen picture from the picture drive.
void showEndPicture(GraphicsVariant variant, const char* name) {
    screens::showFullPicture(variant, gameState.pictureDrive + name);
}

// The system-message strip with its first line; EGA/VGA scrolls the picture down under it
// when asked.
void strip(GraphicsVariant variant, bool scroll, const char* line) {
    screens::systemMessageStrip(variant, scroll);
    graph::setColor(layoutOf(variant).textColour);
    screens::centerText(line, 15);
}

// Keys until "J" or "N" in either case; true for "J".
bool readYes() {
    for (;;) {
        uint8_t ch = screens::readKeyScan().ch;
        if (ch == 'j' || ch == 'J') {
            return true;
        }
        if (ch == 'n' || ch == 'N') {
            return false;
        }
    }
}

// Closing the window during a game leaves it as quitting with "J" does, so nothing is lost.
void saveOnClose() {
    gameState.lastPlayer = gameState.currentPlayer;
    gamedata::saveGame();
}

// Whether the crash's news has taken effect (all of it: its boards only announce it).
bool crashSettled = false;

// Closing the window during the crash leaves what the crash saves: its news in full effect,
// lastPlayer unchanged.
void saveCrashOnClose() {
    if (!crashSettled) {
        market::settleNews(gameState.currentPlayer);
    }
    gamedata::saveGame();
}

// The market crash of message 98: the news shows a while, then takes effect; the game is saved
// as it stands (lastPlayer unchanged) and the loop ends without an end picture or depot board.
void crashBegins(const Turn&) {
    crashSettled = false;
    host::setCloseHandler(saveCrashOnClose);
    pcclock::delay(kCrashShowsNewsMs);
}

void crashEnds(const Turn& turn) {
    showEndPicture(turn.variant, layoutOf(turn.variant).crashPicture);
    host::setCloseHandler(nullptr);
    gamedata::saveGame();
    pcclock::delay(kCrashPictureMs);
}

// The key wait under a news item. F1 and F2 come back to it; F9, F10 and Esc end it. Returns
// the deciding scan code.
uint8_t waitForTurnKey(GraphicsVariant variant) {
    for (;;) {
        uint8_t scan = screens::readKeyScan().scan;
        switch (scan) {
            case keyboard::ScanF1:
                news::showInfoScreen(variant);
                break;
            case keyboard::ScanF2:
                trading::showDepotCards(variant, gameState.currentPlayer);
                break;
            case keyboard::ScanEsc:
            case keyboard::ScanF9:
            case keyboard::ScanF10:
                return scan;
            default:
                break;
        }
    }
}

// The news item on its medium; EGA/VGA draws it on the other page.
void drawNews(const Turn& turn, bool& catastrophe) {
    screens::drawOnOtherPage(turn.variant);
    gameState.tradingAllowed = news::pickNews(turn.variant, gameState.activePage, catastrophe);
}

// The player's name under the news item and the keys there: quitting, the trading screen
// (which ends the turn after this item) or the next item.
TurnStep playerStep(const Turn& turn) {
    graph::outTextXY(kNameX, kNameY, gameState.players[turn.player].name);
    switch (waitForTurnKey(turn.variant)) {
        case keyboard::ScanEsc:
            strip(turn.variant, true, kQuitQuestion);
            if (readYes()) {
                host::setCloseHandler(nullptr);
                gameState.lastPlayer = static_cast<uint8_t>(turn.player);
                gamedata::saveGame();
                return TurnStep::LeaveGame;
            }
            strip(turn.variant, false, kPleaseWait);
            return TurnStep::Done;
        case keyboard::ScanF10:
            strip(turn.variant, true, kPleaseWait);
            screens::centerText(kBuildingBoard, 24);
            trading::runTradingScreen(turn.variant, turn.player);
            strip(turn.variant, true, kPleaseWait);
            return TurnStep::TradingVisit;
        default:  // F9
            strip(turn.variant, true, kPleaseWait);
            return TurnStep::Done;
    }
}

// The whole item has taken effect: its cuts and splits on their boards.
void settled(const Turn& turn, const market::SettledNews& settled, bool crash) {
    if (crash) {
        crashSettled = true;
    }
    announceSettledNews(turn.variant, settled);
}

// The vulture's warning or elimination after the valuation.
void valued(const Turn& turn, market::NetWorthVerdict verdict) {
    showNetWorthVerdict(turn.variant, turn.player, verdict);
}

const TurnHooks kGameHooks = {
    .valued = valued,
    .drawNews = drawNews,
    .playerStep = playerStep,
    .settled = settled,
    .crashBegins = crashBegins,
    .crashEnds = crashEnds,
};

// The normal end after the last turn of the last round, or the millionaire end; both close
// with the depot board.
void endOfGame(GraphicsVariant variant) {
    const RoundsLayout& layout = layoutOf(variant);
    if (gameState.millionaireReached) {
        // Nothing marks this end in the game files: they keep the last saved state.
        showEndPicture(variant, layout.millionEndPicture);
    } else {
        gameState.currentRound = 101;  // the mark of a game that ended normally
        gamedata::saveGame();
        showEndPicture(variant, layout.timeEndPicture);
    }
    pcclock::delay(kEndPictureMs);
    screens::flushKeyboard();
    trading::showDepotBoard(variant);
    screens::waitForReturnKey();
}

}  // namespace

void startGame(GraphicsVariant variant) {
    if (variant == GraphicsVariant::CgaHercules) {
        screens::setCgaGamePalette();
    }
    if (gamedata::loadControl() != dosfs::ioOk) {
        // No game files (the new game was never written): nothing to play, back to the menu.
        return;
    }
    gamedata::loadPlayers();
    gamedata::loadShares();
    news::clearUsedNews();
    gameState.historyCount = 1;
    gameState.federalBondRate = 0.1;
    market::updateFundPrice();
    runRounds(variant);
}

void runRounds(GraphicsVariant variant) {
    pcrandom::randomize();
    gameState.millionaireReached = false;
    gameState.currentPlayer = gameState.lastPlayer;
    gameState.gameOver = gameState.currentPlayer == gameState.playerCount &&
                         gameState.currentRound == gameState.roundCount;
    host::setCloseHandler(saveOnClose);
    if (playRounds(variant, kGameHooks) != RoundsEnd::Played) {
        return;
    }
    host::setCloseHandler(nullptr);
    endOfGame(variant);
}

}  // namespace game
