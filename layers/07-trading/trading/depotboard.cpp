// The depot board: every player's assets side by side on the DEPOT picture.
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "platform/graph.h"
#include "screens/screens.h"
#include "trading/trading.h"

namespace trading {

namespace {

// Rows of depotColumn, top to bottom, and whether the CGA/Hercules layout draws them bold.
struct DepotRow {
    int y;
    bool bold;
};
const DepotRow kRows[market::depotRowCount] = {
    {47, false},  {58, false},  {69, false},  {80, false}, {91, false}, {102, false},
    {113, false}, {124, false}, {135, false}, {146, true}, {157, true}};
constexpr int kNameY = 35;

struct DepotLayout {
    const char* picture;
    int nameColour;
    int valueColour;
    bool boldRows;  // drawn again one pixel to the right
};
const DepotLayout kCgaDepot = {
    .picture = "DEPOT.CGA", .nameColour = 0, .valueColour = 0, .boldRows = true};
const DepotLayout kEgaDepot = {
    .picture = "DEPOT.PIC", .nameColour = 14, .valueColour = 1, .boldRows = false};

int columnX(int player) {
    return 125 + 95 * player;
}

}  // namespace

void showDepotBoard(GraphicsVariant variant) {
    const DepotLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaDepot : kCgaDepot;
    screens::showBoardPicture(variant, layout.picture);
    for (int i = 1; i <= playersInGame(); ++i) {
        int x = columnX(i);
        graph::setColor(layout.nameColour);
        graph::outTextXY(x, kNameY, " " + gameState.players[i].name);
        market::DepotColumn column = market::depotColumn(i);
        graph::setColor(layout.valueColour);
        for (int row = 0; row < market::depotRowCount; ++row) {
            std::string text = " " + gamedata::formatReal(column.values[row], 9, 2);
            graph::outTextXY(x, kRows[row].y, text);
            if (layout.boldRows && kRows[row].bold) {
                graph::outTextXY(x + 1, kRows[row].y, text);
            }
        }
    }
    screens::revealBoard(variant);
}

}  // namespace trading
