// The four printed lists of the Drucken menu: page headers, share lines, page breaks after 41
// lines and form feeds, on LPT1.
#include "gamedata/gamedata.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "portfolio/internal.h"
#include "tui/tui.h"

namespace portfolio {

namespace {

// The values serve as indexes into kTexts, so the order here and the order of the rows there must
// change together.
enum class ListKind { Shares, Prices, Stop, Target };

// Texts of the progress window shown while a list prints; the printed page takes its headings from
// the constants further down.
struct ListTexts {
    const char* title;
    const char* waiting;
    const char* abortHint;
};

// One row per ListKind, in the order Shares, Prices, Stop, Target.
const ListTexts kTexts[4] = {
    {"Drucke Aktienliste", " Bitte warten, Liste wird gedruckt...", "<ESC> Abbruch  "},
    {"Drucke Kursliste", " Bitte warten, Liste wird gedruckt...", "<ESC> Abbruch  "},
    {"Drucke Kursliste", "Bitte warten, Liste wird gedruckt... ", "<ESC> Abbruch   "},
    {"Drucke Kursliste", " Bitte warten - Liste wird gedruckt", "<ESC> Abbruch"},
};

const char* const kShareListPage = "  AKTIENLISTE Seite: ";
const char* const kShareListDate = "  -  Datum:  ";
const char* const kShareListHolder = "  -  Inhaber: ";
const char* const kShareListColumns =
    "  Aktiengesellschaft      Im Bestand  Stopkurs  Kursziel  Dividende  gekauft am    Datum";
const char* const kPriceListPage = "  KURSLISTE   Seite: ";
const char* const kPriceListDate = " - Datum:  ";
const char* const kPriceListUser = "  -  Benutzer: ";
const char* const kPriceListColumns =
    "  Aktiengesellschaft      Im Bestand   aktueller Kurs   Stopkurs   Kursziel";
const char* const kStopHeadline = "  VERKAUFVORSCHLAG für:   Aktueller Kurs kleiner Stopkurs";
const char* const kTargetHeadline = "  VERKAUFVORSCHLAG für:   Aktueller Kurs größer Kursziel";
const char* const kSuggestionPage = "  - Seite:";
const char* const kSuggestionDate = "    - Stand: ";
const char* const kSuggestionHolder = "    - Inhaber: ";
const char* const kStopColumns =
    "  Aktiengesellschaft        Im Bestand    aktueller Kurs   Stopkurs";
const char* const kTargetColumns =
    "  Aktiengesellschaft        Im Bestand    aktueller Kurs   Kursziel";

constexpr uint8_t kFormFeed = 12;
// The break comes when the counter exceeds the limit: 40 share lines give 80 and stay on the page,
// the 41st gives 82 and ends it. Header lines are not counted.
constexpr int kPageLimit = 80;  // line counter; 2 per share line

// The count must not be negative, since the cast to size_t would turn it into a huge length.
std::string blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}
std::string num(int n) {
    return gamedata::formatInt(n, 5);
}
std::string real(double x) {
    return gamedata::formatReal(x, 7, 2);
}

// A form feed alone, without line end.
void printFormFeed() {
    tui::printText(std::string(1, static_cast<char>(kFormFeed)));
}

// Takes date and holder from the shared state, so the user record has to be loaded before a list
// starts; carryOut sees to that by asking for the password first. The Stop and Target lists share
// one layout and differ in headline and last column.
void printHeader(ListKind kind, int page) {
    const std::string dashes(79, '-');
    const std::string pageText = gamedata::formatInt(page, 3);
    const std::string& date = state.workingDate;
    const std::string& holder = state.user.name;
    tui::printLine(dashes);
    switch (kind) {
        case ListKind::Shares:
            tui::printLine(kShareListPage + pageText + kShareListDate + date + kShareListHolder +
                           holder);
            tui::printLine("");
            tui::printLine(kShareListColumns);
            break;
        case ListKind::Prices:
            tui::printLine(kPriceListPage + pageText + kPriceListDate + date + kPriceListUser +
                           holder);
            tui::printLine("");
            tui::printLine(kPriceListColumns);
            break;
        case ListKind::Stop:
        case ListKind::Target:
            // These headlines contain umlauts and need the conversion to CP437; the other header
            // constants are ASCII and are printed as they stand.
            tui::printLine(dos(kind == ListKind::Stop ? kStopHeadline : kTargetHeadline));
            tui::printLine("");
            tui::printLine(kSuggestionPage + pageText + kSuggestionDate + date + kSuggestionHolder +
                           holder);
            tui::printLine(kind == ListKind::Stop ? kStopColumns : kTargetColumns);
            break;
    }
    tui::printLine(dashes);
    tui::printLine("");
}

// Decides whether a share gets a line. Both limits include equality: with a stop price of 50.00, a
// current price of 50.00 is listed and 50.01 is not. The share and price lists take every record.
bool listed(ListKind kind, const DepotShareRecord& r) {
    switch (kind) {
        case ListKind::Stop:
            return currentPrice(r) <= r.stopPrice;
        case ListKind::Target:
            return currentPrice(r) >= r.targetPrice;
        default:
            return true;
    }
}

// Builds one line whose blanks line up with the column headings of the same kind, so a changed
// width here needs the matching change in the heading constant. The Shares layout returns early
// because it has no current price; the other three share the columns up to that price and then add
// their own limits.
std::string shareLine(ListKind kind, const DepotShareRecord& r) {
    std::string line = blanks(2) + r.shareName;
    if (kind == ListKind::Shares) {
        // The count doubles as the index of the purchase to show: with 3 purchases the date comes
        // from purchases[3]. With none the date column stays empty and the array is not touched.
        int count = r.purchaseCount;
        line += blanks(3) + num(r.quantityHeld) + blanks(4) + real(r.stopPrice) + blanks(3) +
                real(r.targetPrice) + blanks(3) + real(r.dividendTotal) + blanks(3) +
                (count > 0 ? r.purchases[count].date : std::string());
        return line;
    }
    line += blanks(5) + num(r.quantityHeld) + blanks(9) + real(currentPrice(r)) + blanks(6);
    switch (kind) {
        case ListKind::Prices:
            line += real(r.stopPrice) + blanks(4) + real(r.targetPrice);
            break;
        case ListKind::Stop:
            line += real(r.stopPrice);
            break;
        default:
            line += real(r.targetPrice);
            break;
    }
    return line;
}

// Walks the share files of the depot directory once, reading, filtering and printing each in turn,
// so the lines follow the order in which the search delivers the names. If the printer isn't
// ready, printerReady has already shown the error and nothing is opened or printed.
void printList(ListKind kind) {
    if (!printerReady()) {
        return;
    }
    const ListTexts& t = kTexts[static_cast<int>(kind)];
    uint8_t a = colors.dialogAttr;
    int lineCounter = 0;
    int page = 0;
    tui::openWindow(10, 8, 70, 23, a, colors.deskAttr, t.title);
    tui::writeAt(12, 12, t.waiting, a);
    tui::writeAt(35, 21, t.abortHint, static_cast<uint8_t>(a | 0x80));
    tui::NameSearch search;
    std::string name;
    bool found = tui::findFirstName(depotFile("*.DPT"), name, search);
    while (found) {
        // Checked once per file, before it is read, so a share line is never cut off halfway. Any
        // key stops the list.
        if (keyboard::keyPressed()) {
            tui::readKeyCode();  // the key that stops the list must not reach the menu
            break;
        }
        // The search delivers names in the padded 12-character form, which has to be turned into a
        // real file name before reading.
        DepotShareRecord record = readShareFile(listNameToFileName(name));
        if (listed(kind, record)) {
            // A counter of 0 means a fresh page. The header waits for the first share that belongs
            // on it, so a list without matches prints none, and a page filled by the last share is
            // not followed by a lone header.
            if (lineCounter == 0) {
                ++page;
                printHeader(kind, page);
            }
            tui::printLine(shareLine(kind, record));
            lineCounter += 2;
            if (lineCounter > kPageLimit) {
                // Resetting the counter makes the next listed share start a new page with the next
                // page number.
                printFormFeed();
                lineCounter = 0;
            }
        }
        // Stands outside the filter so that shares left out of the list also move the search on.
        found = tui::findNextName(search, name);
    }
    // Reached after a stop by key as well, so a partly filled page is ejected too.
    tui::printLine(std::string(1, static_cast<char>(kFormFeed)));
    tui::endPrintout();
    tui::closeWindow();
}

}  // namespace

// Hands the raw status byte to showError as the error code, which is why kMessages holds printer
// status values such as 48 and 160 beside the other codes. Returns only after the user has
// confirmed the message.
bool printerReady() {
    uint8_t status = tui::printerStatus();
    if (printer::isReady(status)) {
        return true;
    }
    showError(status);
    return false;
}

// This and the next three functions take no arguments so that their addresses fit the action table
// in carryOut.
void printShareList() {
    printList(ListKind::Shares);
}
void printPriceList() {
    printList(ListKind::Prices);
}
void printStopList() {
    printList(ListKind::Stop);
}
void printTargetList() {
    printList(ListKind::Target);
}

}  // namespace portfolio
