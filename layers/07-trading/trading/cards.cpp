// The depot card view (F2): the capital panel and the nine sector cards, leafed with PgUp/PgDn.
#include "gamedata/gamedata.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/screens.h"
#include "trading/trading.h"

namespace trading {

namespace {

// The region the view covers; its contents are put back on Esc.
constexpr int kLeft = 10, kTop = 1, kRight = 629, kBottom = 196;

// The help box is the only difference between the two layouts.
struct CardsLayout {
    // Background of the paging help; its text is drawn in colour 15 on top in both layouts.
    int helpBoxFill;
};
constexpr CardsLayout kCgaLayout{0};
constexpr CardsLayout kEgaLayout{4};

// CP437 texts: \x84 ä, \x81 ü.
constexpr const char* kPlayer = "Spieler: ";
constexpr const char* kTitle = "Ihr Depot";
constexpr const char* kHelpPaging = "PgUp/PgDn Kartei bl\x84ttern.";
constexpr const char* kHelpEnd = "ESC       Ende.";
constexpr const char* kCapital = "Ihr Kapital";
// The literal is split after \x81 because a hex escape takes in every hex digit that follows, and
// the c of "ck" is one.
constexpr const char* kQuoteHeading =
    "Kurs   gekauft  St\x81"
    "ck";
constexpr const char* kCardHeading =
    "Kurs gekauft St\x81"
    "ck";
constexpr const char* kIndustry = "Industrie/Sonstige";

// The value lines of the capital panel: label, and either a money value or a unit count.
struct CapitalLine {
    int y;
    int labelX;
    const char* label;
};
// The order must match the values array in drawCapitalPanel, since label and value are paired by
// position alone.
constexpr CapitalLine kCapitalLines[] = {
    {30, 25, "Aktiengesamtwert"}, {38, 25, "Bargeld"},       {46, 26, "Ihr Kredit"},
    {54, 25, "Sparbuch"},         {62, 25, "Festgeld"},      {70, 25, "Investmentfonds"},
    {78, 25, "Renten     "},      {86, 25, "Bd.-schatzbr."}, {94, 25, "Dividende"},
};
constexpr int kValueX = 150;
constexpr int kValueField = 10;  // a value text holds at most 10 characters

// Cards 8 and 9 carry the same label because they share one sector; the others take theirs from
// the table, indexed by card number from 1.
std::string cardLabel(int card) {
    if (card >= 8) {
        return kIndustry;
    }
    // The sector names are padded to 18 characters; the blanks draw nothing.
    return gamedata::sectorTable[card].name;
}

std::string money(double value) {
    return gamedata::cutToField(gamedata::formatReal(value, 9, 2), kValueField);
}

std::string units(int value) {
    return gamedata::cutToField(gamedata::formatInt(value, 6), kValueField);
}

void fill(int colour, int x1, int y1, int x2, int y2) {
    graph::setFillStyle(graph::SolidFill, colour);
    graph::bar(x1, y1, x2, y2);
}

// The white area is laid inside the black one and starts ten rows lower, which leaves a black
// title strip and a thin frame around the values.
void drawCapitalPanel(const PlayerRecord& p) {
    fill(0, 19, 21, 225, 156);
    fill(15, 21, 31, 223, 155);
    graph::setColor(15);
    graph::outTextXY(90, 19, kCapital);
    graph::setColor(0);
    // One entry for each line of kCapitalLines, in the same order. Fund units and securities are
    // counts and go through units, the rest through money.
    const std::string values[] = {
        money(sharesValue(p)), money(p.cash),         money(p.credit),
        money(p.savings),      money(p.fixedDeposit), units(p.fundUnits),
        units(p.securities),   money(p.federalBonds), money(p.dividends),
    };
    int i = 0;
    for (const CapitalLine& line : kCapitalLines) {
        graph::outTextXY(line.labelX, line.y, line.label);
        graph::outTextXY(kValueX, line.y, ": " + values[i++]);
    }
    fill(0, 24, 106, 220, 114);
    graph::setColor(15);
    graph::outTextXY(95, 104, kQuoteHeading);
    graph::setColor(0);
    graph::outTextXY(25, 116, "Gold");
    graph::outTextXY(75, 116,
                     ": " + gamedata::formatReal(gameState.goldPrice, 7, 2) + "  " +
                         gamedata::formatReal(p.goldBuyPrice, 7, 2) + " " +
                         gamedata::formatInt(p.goldOunces, 5));
    graph::outTextXY(25, 124, "Dollars");
    graph::outTextXY(75, 124,
                     ": " + gamedata::formatReal(gameState.dollarRate, 7, 2) + "  " +
                         gamedata::formatReal(p.dollarBuyRate, 7, 2) + " " +
                         gamedata::formatInt(p.dollars, 5));
}

// The tab of the card at stack position i (1 back .. 9 front).
void drawTab(int position, int card) {
    // Each step towards the front moves the card 10 pixels left and 10 down: position 1 has its
    // tab at x 330 to 610, y 16 to 24, position 9 at x 250 to 530, y 96 to 104.
    int d = 10 * position;
    fill(0, 340 - d, d + 6, 620 - d, d + 14);
    graph::setColor(15);
    graph::outTextXY(350 - d, d + 4, cardLabel(card));
}

// The whole stack from back to front; the tab covers the outline's top edge in its own colour.
void drawStack(const CardOrder& order) {
    // The order matters: each white face paints over the cards behind it and leaves only their
    // tabs in view. The stack is indexed from 1, so slot 0 of the order isn't drawn.
    for (int i = 1; i <= depotCardCount; ++i) {
        int d = 10 * i;
        graph::setColor(0);
        graph::rectangle(340 - d, d + 6, 620 - d, d + 93);
        fill(15, 342 - d, d + 15, 619 - d, d + 92);
        drawTab(i, order[i]);
    }
}

// Must run after the tabs are drawn, because the column heading sits on the front tab and drawTab
// fills that strip again.
void drawFrontCard(const PlayerRecord& p, int card) {
    graph::setColor(15);
    graph::outTextXY(410, 93, kCardHeading);
    // Wipes the rows of the card shown before; the area lies inside the front card's outline, so
    // the frame survives.
    fill(15, 255, 105, 526, 181);
    graph::setColor(0);
    int first = 0;
    int last = 0;
    cardShares(card, first, last);
    int y = 104;
    // An empty range (first 1, last 0) draws no row. Card 8 is the longest of the two fixed ranges
    // with nine shares, its rows running from y = 104 to 168.
    for (int s = first; s <= last; ++s, y += 8) {
        graph::outTextXY(255, y, gameState.shares[s].shareName);
        graph::outTextXY(408, y, gamedata::formatInt(gameState.shares[s].price, 4));
        graph::outTextXY(448, y, gamedata::formatInt(p.holdings[s].buyPrice, 4));
        graph::outTextXY(484, y, gamedata::formatInt(p.holdings[s].quantity, 4));
    }
}

}  // namespace

// Card i lies at position i, so the view opens with card 9 in front.
CardOrder openingCardOrder() {
    CardOrder order{};
    for (int i = 1; i <= depotCardCount; ++i) {
        order[i] = static_cast<uint8_t>(i);
    }
    return order;
}

// Rotates the stack by one place, and the two directions undo each other. From 1..9, front to back
// gives 9, 1, 2 .. 8 with card 8 now in front; back to front gives 2 .. 9, 1 with card 1 in front.
void turnCards(CardOrder& order, bool frontToBack) {
    if (frontToBack) {
        uint8_t front = order[depotCardCount];
        // Runs downwards so that each entry is read before it is overwritten; the other branch
        // runs upwards for the same reason.
        for (int i = depotCardCount; i > 1; --i) {
            order[i] = order[i - 1];
        }
        order[1] = front;
    } else {
        uint8_t back = order[1];
        for (int i = 1; i < depotCardCount; ++i) {
            order[i] = order[i + 1];
        }
        order[depotCardCount] = back;
    }
}

// Maps a card to an inclusive range of share numbers. The last sector is split here into 34 to 42
// and 43 to 50, and the Chartdienst uses the same split.
void cardShares(int card, int& firstShare, int& lastShare) {
    if (card == 8) {
        firstShare = 34;
        lastShare = 42;
    } else if (card == 9) {
        firstShare = 43;
        lastShare = 50;
    } else if (card >= 1 && card <= 7) {
        firstShare = gamedata::sectorTable[card].firstShare;
        lastShare = gamedata::sectorTable[card].lastShare;
    } else {
        // An unknown card yields a range whose end lies before its start, so loops up to lastShare
        // do nothing.
        firstShare = 1;
        lastShare = 0;
    }
}

void showDepotCards(GraphicsVariant variant, int player) {
    const CardsLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
    const PlayerRecord& p = gameState.players[player];

    // Has to come before the first fill, since this copy is what Esc puts back.
    screens::SavedScreen saved = screens::saveArea(kLeft, kTop, kRight, kBottom);
    fill(11, kLeft, kTop, kRight, kBottom);
    graph::setColor(0);
    graph::rectangle(kLeft, kTop, kRight, kBottom);
    fill(0, 12, 3, 627, 12);
    fill(layout.helpBoxFill, 30, 174, 210, 191);

    graph::setTextStyle(graph::SmallFont, 0, 0);
    graph::setColor(15);
    graph::outTextXY(20, 1, kPlayer + p.name);
    graph::outTextXY(274, 1, kTitle);
    graph::outTextXY(37, 172, kHelpPaging);
    graph::outTextXY(37, 180, kHelpEnd);
    drawCapitalPanel(p);

    CardOrder order = openingCardOrder();
    drawStack(order);
    for (;;) {
        drawFrontCard(p, order[depotCardCount]);
        uint8_t scan = 0;
        // Other keys are swallowed here, so they cause no redrawing.
        do {
            scan = screens::readKeyScan().scan;
        } while (scan != keyboard::ScanEsc && scan != keyboard::ScanPgUp &&
                 scan != keyboard::ScanPgDn);
        if (scan == keyboard::ScanEsc) {
            break;
        }
        turnCards(order, scan == keyboard::ScanPgDn);
        // Redrawing the tabs is enough after a turn: the covered cards show nothing but their
        // tabs, and drawFrontCard replaces the contents of the front one.
        for (int i = 1; i <= depotCardCount; ++i) {
            drawTab(i, order[i]);
        }
    }

    screens::restoreScreen(saved);
    // The small font would otherwise stay in force for whatever the caller draws next, such as the
    // menu markers in chooseMenuItem.
    graph::setTextStyle(graph::DefaultFont, 0, 1);
}

}  // namespace trading
