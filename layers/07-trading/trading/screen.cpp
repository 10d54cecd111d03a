// The trading screen: price list and menu, buying and selling through the trade grid, the bank
// windows, and the Infothek with the depot board, the services, credits and information pages.
#include "gamedata/gamedata.h"
#include "news/news.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "screens/screens.h"
#include "trading/internal.h"
#include "trading/rules.h"
#include "trading/trading.h"

namespace trading {

namespace {

constexpr TradingLayout kLayouts[2] = {
    // CGA/Hercules
    {.stockPicture = "STOCK.CGA",
     .infothekPicture = "INFOTHEK.CGA",
     .verkaufPicture = "VERKAUF.CGA",
     .pages = false,
     .statusTail = "          Ende <ESC> ",
     .statusColour = 0,
     .listColour = 0,
     .listErase = 1,
     .messageFill = 1,
     .messageColour = 0,
     .promptColour = 0,
     .fieldBack = 1,
     .infothekColour = 1,
     .noticeColour = 0},
    // EGA/VGA
    {.stockPicture = "STOCK.PIC",
     .infothekPicture = "INFOTHEK.PIC",
     .verkaufPicture = "VERKAUF.PIC",
     .pages = true,
     .statusTail = "         Ende mit <ESC>   ",
     .statusColour = 4,
     .listColour = 14,
     .listErase = 3,
     .messageFill = 3,
     .messageColour = 14,
     .promptColour = 4,
     .fieldBack = 3,
     .infothekColour = 5,
     .noticeColour = 15},
};

// CP437 texts of the screen.
const char* const kMessages[] = {
    "",
    "Sie besitzen keine Aktien dieser AG !!",
    "Ihr Bargeld reicht nicht aus !!",
    "Ihre Transaktionszeit ist vorbei !!",
    "Sie besitzen nicht so viele Aktien !!",
    "Sie besitzen nicht so viel Gold !!",
    "Sie besitzen nicht so viele Dollars !!",
    "Sie haben nicht so viele Wertpapiere !!",
    "Sie haben nicht so viele Investment-Fonds !!",
    "Ihr Bestand kann nicht so gro\xE1 werden !!",
};
const char* const kStatusHead = "Spieler: ";
const char* const kBuyPrompt = "Kaufe ";
const char* const kSellPrompt = "verkaufe ";
const char* const kAmountLabel = " - Anzahl:";
const char* const kInfothekPlayer = " Spieler..........:  ";
const char* const kInfothekPlayed = " gespielte Runden.:  ";
const char* const kInfothekLeft = " noch zu spielen..:  ";
const char* const kInfothekLeftAfterPages = " noch zu Spielen..:  ";

// The trade grid: 64 cells in four columns of 16 rows; the value of a cell at the x of its
// column, one row every 9 pixels.
constexpr int kGridCells = 64;
constexpr int kGridRows = 16;
constexpr int kValueX[4] = {106, 266, 426, 585};
constexpr int kValueTop = 1;
constexpr int kValueWidth = 6;  // characters of a value
constexpr int kRowHeight = 9;
// The grid's cells of the 50 shares end at 58; then the bonds (no value shown), the funds, the
// securities, a gap, the gold and the dollars.
constexpr int kLastShareCell = 58;
constexpr int kBondsCell = 59;
constexpr int kFundsCell = 60;
constexpr int kSecuritiesCell = 61;
constexpr int kGoldCell = 63;
constexpr int kDollarsCell = 64;

// The bottom bar: the status, the prompts, the number field and the messages.
constexpr int kBarY = 191;
constexpr int kBarX1 = 249, kBarX2 = 635, kBarY2 = 198;
constexpr int kStatusX = 270;
constexpr int kPromptX = 250;
constexpr int kAmountLabelX = 505;
constexpr int kAmountFieldX = 585;
constexpr int kAmountDigits = 4;
constexpr int kMessageX = 300;
// The selection clock of the trade grid: under the buy or the sell item.
constexpr int kBuyClockX = 120, kSellClockX = 530, kClockY = 154;

// The Infothek's lines about the player and the rounds.
constexpr int kInfothekX = 167, kInfothekY = 101, kInfothekLine = 10;
constexpr int kRoundsWidth = 3;

// The sounds of the CGA/Hercules layout (ms of the refusal beep, Hz and ms of the message
// beep); EGA/VGA rings the bell instead.
constexpr uint32_t kClosedMs = 15;    // trading is closed for this turn
constexpr uint32_t kTimeOverMs = 25;  // the time of the visit is used up
constexpr int kMessageHz = 3900;
constexpr uint32_t kMessageBeepMs = 25;
constexpr uint32_t kMessageShownMs = 3000;
// The colour the EGA/VGA message leaves set after it.
constexpr int kEgaAfterMessageColour = 8;

// Main-menu and Infothek items.
enum MenuItem { itemBuy = 1, itemCredit, itemSavings, itemSell, itemInfothek, itemDeposit };
enum InfothekItem {
    itemDepotBoard = 1,
    itemAktienseller,
    itemCredits,
    itemChartdienst,
    itemInfoPages,
    itemBack
};

// Trade items beyond the 50 shares.
enum TradeItemNumber { itemBonds = 51, itemFunds, itemSecurities, itemGold, itemDollars };

// The value of one grid cell: the price list or the holdings of a player (0: the prices).
std::string cellValue(int cell, int share, int player) {
    const PlayerRecord* p = player > 0 ? &gameState.players[static_cast<size_t>(player)] : nullptr;
    switch (cell) {
        case kFundsCell:
            return p ? gamedata::formatReal(p->fundUnits, kValueWidth, 0)
                     : gamedata::formatReal(gameState.fundPrice, kValueWidth, 0);
        case kSecuritiesCell:
            return p ? gamedata::formatReal(p->securities, kValueWidth, 2)
                     : gamedata::formatReal(gameState.securitiesPrice, kValueWidth, 2);
        case kGoldCell:
            return p ? gamedata::formatReal(p->goldOunces, kValueWidth, 0)
                     : gamedata::formatReal(gameState.goldPrice, kValueWidth, 0);
        case kDollarsCell:
            return p ? gamedata::formatReal(p->dollars, kValueWidth, 2)
                     : gamedata::formatReal(gameState.dollarRate, kValueWidth, 3);
        default:
            return p ? gamedata::formatInt(p->holdings[static_cast<size_t>(share)].quantity,
                                           kValueWidth)
                     : gamedata::formatInt(gameState.shares[static_cast<size_t>(share)].price,
                                           kValueWidth);
    }
}

// The walk over the grid's cells shared by the price and the holdings list.
void drawGridValues(int player, int colour) {
    graph::setColor(colour);
    int share = 0;
    for (int cell = 1; cell <= kGridCells; ++cell) {
        int column = (cell - 1) / kGridRows;
        int row = (cell - 1) % kGridRows;
        if (!tradeCellSelectable(cell) || cell == kBondsCell) {
            continue;  // headings, the gap before gold and the bonds carry no value
        }
        if (cell <= kLastShareCell) {
            ++share;
        }
        graph::outTextXY(kValueX[column], kValueTop + kRowHeight * row,
                         cellValue(cell, share, player));
    }
}

bool ega(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga;
}

// Shows a full-screen picture of the trading screen: directly on the one page, or drawn on the
// hidden page that is then shown.
void showScreenPicture(GraphicsVariant variant, const char* name) {
    screens::showFullPicture(variant, gameState.pictureDrive + name);
}

void showStock(GraphicsVariant variant) {
    showScreenPicture(variant, tradingLayout(variant).stockPicture);
    reportMarketMood(variant);
}

void drawStatusLine(GraphicsVariant variant, int player) {
    const TradingLayout& l = tradingLayout(variant);
    graph::setColor(l.statusColour);
    graph::outTextXY(
        kStatusX, kBarY,
        kStatusHead + gameState.players[static_cast<size_t>(player)].name + l.statusTail);
}

// Buying or selling is closed for the turn or the time is used up.
void refuse(GraphicsVariant variant, uint32_t ms) {
    screens::refusalSignal(variant, ms);
}

void drawSharePrompt(GraphicsVariant variant, const char* verb, int share) {
    clearMessageLine(variant);
    graph::setColor(tradingLayout(variant).promptColour);
    graph::outTextXY(kPromptX, kBarY,
                     verb + gameState.shares[static_cast<size_t>(share)].shareName);
    graph::outTextXY(kAmountLabelX, kBarY, kAmountLabel);
}

// Reads the number of shares into the four-digit field; false after Esc.
bool readShareCount(GraphicsVariant variant, int& n) {
    const TradingLayout& l = tradingLayout(variant);
    int16_t intValue = 0;
    double realValue = 0.0;
    bool confirmed = false;
    readNumber(variant, kAmountFieldX, kBarY, kAmountDigits, intValue, realValue, confirmed,
               static_cast<uint8_t>(l.promptColour), static_cast<uint8_t>(l.fieldBack));
    n = intValue;
    return confirmed;
}

void buyShareItem(GraphicsVariant variant, int player, int share) {
    for (;;) {
        drawSharePrompt(variant, kBuyPrompt, share);
        int n = 0;
        if (!readShareCount(variant, n) || !buyShares(variant, player, share, n)) {
            return;
        }
    }
}

void sellShareItem(GraphicsVariant variant, int player, int share) {
    for (;;) {
        drawSharePrompt(variant, kSellPrompt, share);
        if (gameState.players[static_cast<size_t>(player)]
                .holdings[static_cast<size_t>(share)]
                .quantity == 0) {
            showTransactionMessage(variant, msgNoShares);
            return;
        }
        int n = 0;
        bool confirmed = readShareCount(variant, n);
        clearMessageLine(variant);
        if (!confirmed || !sellShares(variant, player, share, n)) {
            return;
        }
    }
}

// One buying or selling session in the trade grid; the clock state belongs to the visit.
struct Visit {
    int player;
    bool timeOver = false;
    uint8_t selectionSeconds = 0;
};

void dispatchItem(GraphicsVariant variant, Visit& visit, int item, bool buying) {
    switch (item) {
        case itemDollars:
            tradeAsset(variant, visit.player, Asset::Dollars, buying);
            break;
        case itemGold:
            tradeAsset(variant, visit.player, Asset::Gold, buying);
            break;
        case itemSecurities:
            tradeAsset(variant, visit.player, Asset::Securities, buying);
            break;
        case itemFunds:
            tradeAsset(variant, visit.player, Asset::Funds, buying);
            break;
        case itemBonds:
            if (buying) {
                buyBondsWindow(variant, visit.player);
            } else {
                sellBondsWindow(variant, visit.player);
            }
            break;
        default:
            if (buying) {
                buyShareItem(variant, visit.player, item);
            } else {
                sellShareItem(variant, visit.player, item);
            }
            break;
    }
}

void tradeInGrid(GraphicsVariant variant, Visit& visit, bool buying) {
    const TradingLayout& l = tradingLayout(variant);
    bool escaped = false;
    do {
        if (!buying) {
            drawHoldingsList(variant, visit.player, l.listColour);
        }
        clearMessageLine(variant);
        uint8_t item = 0;
        chooseTradeItem(variant, buying ? kBuyClockX : kSellClockX, kClockY, visit.timeOver, item,
                        visit.selectionSeconds, escaped);
        if (escaped) {
            break;
        }
        if (visit.timeOver) {
            showTransactionMessage(variant, msgTimeOver);
            break;
        }
        dispatchItem(variant, visit, item, buying);
        clearMessageLine(variant);
    } while (!escaped && !visit.timeOver);
}

void buy(GraphicsVariant variant, Visit& visit) {
    if (!gameState.tradingAllowed) {
        refuse(variant, kClosedMs);
    } else if (visit.timeOver) {
        refuse(variant, kTimeOverMs);
    } else {
        tradeInGrid(variant, visit, true);
    }
}

void sell(GraphicsVariant variant, Visit& visit) {
    const TradingLayout& l = tradingLayout(variant);
    if (!gameState.tradingAllowed || visit.timeOver) {
        refuse(variant, kClosedMs);
        return;
    }
    drawPriceList(variant, l.listErase);
    tradeInGrid(variant, visit, false);
    drawHoldingsList(variant, visit.player, l.listErase);
}

void drawInfothek(GraphicsVariant variant, int player, bool afterPages) {
    const TradingLayout& l = tradingLayout(variant);
    showScreenPicture(variant, l.infothekPicture);
    graph::setColor(l.infothekColour);
    graph::outTextXY(kInfothekX, kInfothekY,
                     kInfothekPlayer + gameState.players[static_cast<size_t>(player)].name);
    graph::outTextXY(kInfothekX, kInfothekY + kInfothekLine,
                     kInfothekPlayed + gamedata::formatInt(gameState.currentRound, kRoundsWidth));
    graph::outTextXY(
        kInfothekX, kInfothekY + 2 * kInfothekLine,
        (afterPages ? kInfothekLeftAfterPages : kInfothekLeft) +
            gamedata::formatInt(static_cast<int>(gameState.roundCount) - gameState.currentRound,
                                kRoundsWidth));
}

// After a screen drawn on the other page: CGA draws the Infothek again, EGA/VGA shows the page
// that still holds it.
void backToInfothek(GraphicsVariant variant, int player, int infothekPage) {
    if (screens::twoPages(variant)) {
        screens::showPage(variant, infothekPage);
    } else {
        drawInfothek(variant, player, false);
    }
}

// The information pages in text mode, then the graphics mode again.
void infoPages(GraphicsVariant variant, int player) {
    graph::restoreCrtMode();
    news::showInfoPages();
    graph::setGraphMode(gameState.graphMode);
    if (ega(variant)) {
        drawInfothek(variant, player, true);
        return;
    }
    if (gameState.cardCode == graph::HerculesCard) {
        screens::setHerculesWindow();
    }
    // Setting the mode again resets the palette: the game's switched palette is set again, or
    // every later screen of this game would show in the other polarity.
    screens::setCgaGamePalette();
    drawInfothek(variant, player, false);
}

// The Infothek menu until item 6; true when it was left with Esc (the trading screen closes).
bool runInfothek(GraphicsVariant variant, int player) {
    drawInfothek(variant, player, false);
    uint8_t selection = itemDepotBoard;
    bool escaped = false;
    int chosen = 0;
    do {
        chooseMenuItem(variant, selection, escaped);
        chosen = selection;
        int infothekPage = graph::getActivePage();
        switch (chosen) {
            case itemDepotBoard:
                showDepotBoard(variant);
                screens::waitForReturnKey();
                drawInfothek(variant, player, false);
                break;
            case itemAktienseller:
                if (runAktienseller(variant, player)) {
                    backToInfothek(variant, player, infothekPage);
                }
                break;
            case itemCredits:
                showCredits(variant);
                screens::waitForReturnKey();
                backToInfothek(variant, player, infothekPage);
                break;
            case itemChartdienst:
                if (runChartdienst(variant, player)) {
                    backToInfothek(variant, player, infothekPage);
                }
                break;
            case itemInfoPages:
                infoPages(variant, player);
                break;
            default:
                break;
        }
        selection = itemBack;
    } while (chosen != itemBack);
    screens::flushKeyboard();
    showStock(variant);
    return escaped;
}

}  // namespace

const TradingLayout& tradingLayout(GraphicsVariant variant) {
    return kLayouts[ega(variant) ? 1 : 0];
}

void drawPriceList(GraphicsVariant, int colour) {
    drawGridValues(0, colour);
}

void drawHoldingsList(GraphicsVariant, int player, int colour) {
    drawGridValues(player, colour);
}

void clearMessageLine(GraphicsVariant variant) {
    graph::setFillStyle(graph::SolidFill, tradingLayout(variant).messageFill);
    graph::bar(kBarX1, kBarY, kBarX2, kBarY2);
}

void showTransactionMessage(GraphicsVariant variant, int code) {
    const TradingLayout& l = tradingLayout(variant);
    clearMessageLine(variant);
    if (code >= 1 && code < static_cast<int>(std::size(kMessages))) {
        graph::setColor(l.messageColour);
        graph::outTextXY(kMessageX, kBarY, kMessages[code]);
    }
    if (ega(variant)) {
        screens::bellText("\a");
        graph::setColor(kEgaAfterMessageColour);
    } else {
        screens::beep(kMessageHz, kMessageBeepMs);
    }
    pcclock::delay(kMessageShownMs);
    clearMessageLine(variant);
}

void runTradingScreen(GraphicsVariant variant, int player) {
    const TradingLayout& l = tradingLayout(variant);
    showStock(variant);
    Visit visit{player};
    for (;;) {
        screens::drawOnShownPage(variant);
        uint8_t selection = itemBuy;
        drawPriceList(variant, l.listColour);
        // A grid left with Esc keeps its help text in the message line: the status line is
        // written on a clean bar, not over it.
        clearMessageLine(variant);
        drawStatusLine(variant, player);
        bool escaped = false;
        chooseMenuItem(variant, selection, escaped);
        if (escaped) {
            return;
        }
        switch (selection) {
            case itemBuy:
                buy(variant, visit);
                break;
            case itemSell:
                sell(variant, visit);
                break;
            case itemCredit:
                creditWindow(variant, player);
                break;
            case itemSavings:
                savingsWindow(variant, player);
                break;
            case itemDeposit:
                fixedDepositWindow(variant, player);
                break;
            default:
                if (runInfothek(variant, player)) {
                    return;
                }
                break;
        }
    }
}

}  // namespace trading
