// The table of every picture of the game with its drawing procedures.
#include <algorithm>
#include <cctype>

#include "tools/kwpic/pictures.h"

namespace kwpic {

// Keeps one row per picture, with its name, extension, a drawing procedure for each of the two
// layouts and its CGA look, and finds rows by name. The table is built on the first call and lives
// until the program ends, so references and pointers into it stay valid. Lookup raises only the
// searched name to upper case, which means that a row whose name has a small letter would never be
// found.
const std::vector<PictureDef>& pictureTable() {
    static const std::vector<PictureDef> table = {
        {"LOGO2", "EGA", drawLogo2Ega, drawLogo2Cga, CgaLook::Default},
        {"LOGO3", "EGA", drawLogo3Ega, drawLogo3Cga, CgaLook::Default},
        {"TITLE", "EGA", drawTitleEga, drawTitleCga, CgaLook::Default},
        {"MENU", "EGA", drawMenuEga, drawMenuCga, CgaLook::Both},
        {"PLAYDATA", "EGA", drawPlaydataEga, drawPlaydataCga, CgaLook::Switched},
        {"EINGTEST", "EGA", drawEingtestEga, drawEingtestCga, CgaLook::Switched},
        {"TESTAUSW", "EGA", drawTestauswEga, drawTestauswCga, CgaLook::Switched},
        {"REAKT", "EGA", drawReaktEga, drawReaktCga, CgaLook::Switched},
        {"STOCK", "PIC", drawStockEga, drawStockCga, CgaLook::Switched},
        {"INFOTHEK", "PIC", drawInfothekEga, drawInfothekCga, CgaLook::Switched},
        {"DEPOT", "PIC", drawDepotEga, drawDepotCga, CgaLook::Switched},
        {"KURS1", "PIC", drawKurs1Ega, drawKurs1Cga, CgaLook::Switched},
        {"KURS2", "PIC", drawKurs2Ega, drawKurs2Cga, CgaLook::Switched},
        {"GEIER", "PIC", drawGeierEga, drawGeierCga, CgaLook::Switched},
        {"ENDETIME", "PIC", drawEndetimeEga, drawEndetimeCga, CgaLook::Switched},
        {"ENDEMILL", "PIC", drawEndemillEga, drawEndemillCga, CgaLook::Switched},
        {"VERKAUF", "PIC", drawVerkaufEga, drawVerkaufCga, CgaLook::Switched},
        {"INFO", "PIC", drawInfoEga, drawInfoCga, CgaLook::Switched},
        {"NOTIZ", "PIC", drawNotizEga, drawNotizCga, CgaLook::Switched},
        {"ZEITUNG", "PIC", drawZeitungEga, drawZeitungCga, CgaLook::Switched},
        {"ZEIT2", "PIC", drawZeit2Ega, drawZeit2Cga, CgaLook::Switched},
        {"TELEX", "PIC", drawTelexEga, drawTelexCga, CgaLook::Switched},
        {"FUNK", "PIC", drawFunkEga, drawFunkCga, CgaLook::Switched},
        {"WRITER", "PIC", drawWriterEga, drawWriterCga, CgaLook::Switched},
    };
    return table;
}

// Takes the name without its extension and in any case: "stock" finds STOCK, while "STOCK.PIC"
// finds nothing and gives null. The result points into the shared table and must not be freed.
const PictureDef* findPicture(const std::string& name) {
    std::string upper = name;
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    for (const PictureDef& p : pictureTable()) {
        if (upper == p.name) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace kwpic
