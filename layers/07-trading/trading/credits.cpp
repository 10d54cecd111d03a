// The credits screen of the Infothek.
#include "platform/graph.h"
#include "screens/screens.h"
#include "trading/trading.h"

namespace trading {

namespace {

// One centred line of the credits. Position and colour come from the table, so a line can be added
// or moved without touching showCredits.
struct CreditLine {
    int y;
    int colour;  // EGA/VGA; the CGA/Hercules layout draws every line in colour 1
    const char* text;
};

// CP437 text: \x84 ä, \x94 ö, \x81 ü.
const CreditLine kCredits[] = {
    {12, 4, "W I R B E L W I N D   S O F T W A R E"},
    {22, 4, "pr\x84sentiert"},
    {32, 4, "K U R S W I R B E L"},
    {42, 4, "ein B\x94rsenspiel von Helmut Brandner"},
    {70, 4, "Produktion"},
    {80, 4, "Wirbelwind Software, Frankfurt am Main"},
    {89, 4, "in Zusammenarbeit mit dem Finanzbuch-Verlag Kornfeld"},
    {100, 10, "Programmierung: Helmut Brandner und Jens Albering"},
    {109, 10, "Grafik: Sabine Kornfeld"},
    {130, 5, "Mit Dank an alle Testspieler der Frankfurter B\x94rsenrunde"},
    {142, 5, "(C) 1990 Wirbelwind Software - alle Rechte vorbehalten"},
    {155, 2, "Weiterf\x81hrende Informationen entnehmen Sie bitte dem Sachbuch:"},
    {164, 2, "\"Geld mit Verstand anlegen\" von Helmut Brandner"},
    {190, 2,
     "Zur\x81"
     "ck mit ENTER"},
};

}  // namespace

// Builds the page out of sight and shows it when it is complete. It returns at once without
// reading a key, so waiting for the ENTER named in the last line is left to the caller.
void showCredits(GraphicsVariant variant) {
    bool ega = variant == GraphicsVariant::EgaVga;
    screens::drawOnOtherPage(variant);
    graph::clearViewPort();
    for (const CreditLine& line : kCredits) {
        // The table's colours count only for EGA/VGA; elsewhere the lines differ by position
        // alone.
        graph::setColor(ega ? line.colour : 1);
        screens::centerText(line.text, line.y);
    }
    screens::showDrawnPage(variant);
}

}  // namespace trading
