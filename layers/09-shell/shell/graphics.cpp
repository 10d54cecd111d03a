// Graphics start-up: drivers, mode by card, random seed, small font, Hercules centring.
#include "fatal/fatal.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "platform/textcon.h"
#include "screens/screens.h"
#include "shell/internal.h"
#include "shell/shell.h"

namespace shell {

void initGraphics() {
    struct DriverName {
        graph::Card card;
        const char* name;
    };
    const DriverName drivers[] = {
        {graph::CgaCard, "CGA"}, {graph::EgaVgaCard, "EGA/VGA"}, {graph::HerculesCard, "Herc"}};
    // A failed registration only prints the driver's name while the text screen is still up;
    // start-up goes on, and only the result check after initGraph can stop it.
    for (const DriverName& d : drivers) {
        if (graph::registerDriver(d.card) < 0) {
            textcon::writeLn(d.name);
        }
    }
    graph::Card card = graph::NoCard;
    int16_t mode = 0;
    int16_t code = gameState.cardCode;
    // Codes 4 and 9 take the EGA/VGA path, but only in this local copy: gameState.cardCode keeps
    // its value.
    if (code == 4 || code == 9) {
        code = 3;
    }
    if (code == 1) {
        card = graph::CgaCard;
        mode = 4;
        gameState.activePage = 0;
    } else if (code == 3) {
        card = graph::EgaVgaCard;
        mode = 0;
        gameState.activePage = 0;
    } else if (code == 7) {
        card = graph::HerculesCard;
        mode = 0;
        gameState.activePage = 2;  // never read by the one-page layouts
    }
    graph::initGraph(card, mode);
    int16_t result = graph::graphResult();
    if (result != graph::grOk) {
        fatal::graphicsFailed("Grafik-Fehler: " + graph::graphErrorMsg(result));
    }
    // Kept because the main menu drops to text mode for the portfolio manager and then passes this
    // value to setGraphMode to come back.
    gameState.graphMode = graph::getGraphMode();
    pcrandom::randomize();
    if (graph::registerSmallFont() < 0) {
        textcon::writeLn("Small-Font");
    }
    // Needs the graphics mode already set; the menu loop repeats this call after each return from
    // text mode.
    if (code == 7) {
        screens::setHerculesWindow();
    }
}

}  // namespace shell
