// The manager's screen: colour scheme, menu bar, the four pull-downs, the Info window and the
// menu loop that calls every entry.
#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "portfolio/internal.h"
#include "tui/tui.h"

namespace portfolio {

// Usable from program start with the colour values; resetManager replaces them once the screen
// kind is known.
ManagerColors colors = {.deskAttr = 0x1F, .dialogAttr = 0x4F, .errorAttr = 0x5E, .menuAttr = 0x78};
ManagerState state;

namespace {

const ManagerColors kColourScreen = {
    .deskAttr = 0x1F, .dialogAttr = 0x4F, .errorAttr = 0x5E, .menuAttr = 0x78};
const ManagerColors kMonoScreen = {
    .deskAttr = 0x0A, .dialogAttr = 0x0A, .errorAttr = 0x0A, .menuAttr = 0x70};

// Window corners plus entries. Item numbers run from 1 to itemCount while the array starts at 0,
// so item n is items[n - 1].
struct PullDownMenu {
    int x1, y1, x2, y2;
    int itemCount;
    const char* title;
    const char* items[5];  // UTF-8
};

// Index 1..4; entry 0 stands for the Info menu (no window, no items).
// clang-format off
const PullDownMenu kMenus[5] = {
    {0, 0, 0, 0, 0, " Info", {}},
    {10, 3, 34, 12, 4, " Depot ",
     {" Verzeichnis wählen   ", " Depot löschen        ", " Neues Depot eröffnen ",
      " Tagesdatum ändern    "}},
    {17, 3, 37, 12, 4, " Aktien ",
     {" Aktien kaufen    ", " Aktien verkaufen ", " Kurse eingeben   ", " Dividende buchen "}},
    {32, 3, 52, 11, 4, " Drucken ",
     {" Aktienliste      ", " Kursliste        ", " Stopkursliste    ", " Kurszielliste    "}},
    {45, 3, 67, 8, 1, " Ende ", {" wirklich beenden ? "}},
};
// clang-format on

const char* const kBarTop =
    "╔══════════════════════════════════════════════════════════════════════════════╗";
// The gaps are tied to the columns in writeTitle, which overwrites parts of this line; move a
// title here and the formula there has to follow.
const char* const kBarMiddle =
    "║ Info      Depot      Aktien     Drucken    Ende                              ║";
const char* const kBarBottom =
    "╚══════════════════════════════════════════════════════════════════════════════╝";
const char* const kInfoTitle = "Info";
const char* const kInfoText = "   Persönliche Depotverwaltung";
// Already CP437 codes for the arrow glyphs, so these hints are written without dos().
const char* const kArrowsLeftRight = "\x1b \x1a";
const char* const kMenuHint = "\x18 \x19 \x1b \x1a  <ENTER>";
const char* const kEndHint = "\x1b \x1a  <ENTER>";

using keyboard::ScanDown;
using keyboard::ScanLeft;
using keyboard::ScanReturn;
using keyboard::ScanRight;
using keyboard::ScanUp;

// Repaints one title of the bar, highlighted or normal depending on the attribute. Menus 1 to 4
// begin at columns 12, 23, 34 and 45 and are padded to 11 characters, so each field ends right
// before the next; Info fills columns 2 to 11.
void writeTitle(int menu, uint8_t attr) {
    if (menu == 0) {
        tui::writeAt(2, 2, tui::padRight(kMenus[0].title, 10), attr);
    } else {
        tui::writeAt(11 * menu + 1, 2, tui::padRight(kMenus[menu].title, 11), attr);
    }
}

// Item 1 lands on the row just below the window's top edge. The texts of a menu are padded to
// equal length, which keeps the highlight bar the same width on every item.
void writeItem(const PullDownMenu& m, int item, uint8_t attr) {
    tui::writeAt(m.x1 + 1, m.y1 + item, dos(m.items[item - 1]), attr);
}

// Stands in for openPullDown when menu 0 is current: it too highlights the title and opens exactly
// one window, which the menu loop closes.
void showInfoWindow() {
    writeTitle(0, colors.menuAttr);
    tui::openWindow(2, 3, 41, 10, colors.dialogAttr, colors.deskAttr, kInfoTitle);
    tui::writeAt(4, 5, dos(kInfoText), colors.dialogAttr);
    tui::writeAt(20, 8, kArrowsLeftRight, colors.dialogAttr);
}

void openPullDown(int menu) {
    const PullDownMenu& m = kMenus[menu];
    writeTitle(menu, colors.menuAttr);
    tui::openWindow(m.x1, m.y1, m.x2, m.y2, colors.dialogAttr, colors.deskAttr, m.title);
    for (int i = 1; i <= m.itemCount; ++i) {
        writeItem(m, i, colors.dialogAttr);
    }
    // The last menu has a single item, so its hint leaves out the up and down arrows.
    if (menu < 4) {
        tui::writeAt(m.x1 + 2, m.y2 - 2, kMenuHint, colors.dialogAttr);
    } else {
        tui::writeAt(m.x1 + 3, m.y2 - 2, kEndHint, colors.dialogAttr);
    }
}

// Moves the highlight until Enter, Left or Right; returns that key's scan code.
uint8_t navigatePullDown() {
    // The current menu does not change inside this function, so the reference stays valid for the
    // whole loop; only the item moves, and it starts at 1 on each call.
    const PullDownMenu& m = kMenus[state.currentMenu];
    state.currentItem = 1;
    while (true) {
        // Info has no items, and writeItem would pass a null text to dos() there.
        if (state.currentMenu >= 1) {
            writeItem(m, state.currentItem, colors.menuAttr);
        }
        uint8_t scan = 0;
        // Other keys are dropped here without redrawing anything.
        do {
            scan = tui::readKeyCode().scan;
        } while (scan != ScanReturn && scan != ScanUp && scan != ScanLeft && scan != ScanRight &&
                 scan != ScanDown);
        // The old item goes back to normal before the number changes; otherwise two items would
        // stay highlighted.
        if (state.currentMenu >= 1) {
            writeItem(m, state.currentItem, colors.dialogAttr);
        }
        // The highlight stops at both ends instead of wrapping: Down on item 4 of 4 stays on 4. In
        // the Info menu itemCount is 0, so neither arrow has an effect.
        if (scan == ScanDown && m.itemCount > 0 && state.currentItem < m.itemCount) {
            ++state.currentItem;
        } else if (scan == ScanUp && m.itemCount > 0 && state.currentItem > 1) {
            --state.currentItem;
        }
        if (scan == ScanReturn || scan == ScanLeft || scan == ScanRight) {
            return scan;
        }
    }
}

// "Depot required": a chosen directory and the password, asked anew every time.
bool depotAccess() {
    // The directory is tested first because the password check relies on the user record of the
    // chosen depot.
    if (!state.pathChosen) {
        showError(300);
        return false;
    }
    return checkPassword();
}

// Runs the entry chosen with Enter. Info does nothing, and the last menu only sets the leave flag,
// which ends the menu loop at its next test.
void carryOut(int menu, int item) {
    using Action = void (*)();
    struct Entry {
        Action action;
        bool protectedEntry;
    };
    // clang-format off
    static const Entry kEntries[3][4] = {
        {{chooseDepotPath, false}, {deleteMenu, true},
         {createDepotPath, false}, {askWorkingDate, false}},
        {{buySharesMenu, true}, {sellSharesMenu, true},
         {enterCurrentPrices, true}, {dividendMenu, true}},
        {{printShareList, true}, {printPriceList, true},
         {printStopList, true}, {printTargetList, true}},
    };
    // clang-format on
    if (menu == 0) {
        return;
    }
    if (menu == 4) {
        state.leave = true;
        return;
    }
    // Both numbers count from 1: menu 2, item 3 reads kEntries[1][2], enterCurrentPrices. Menus 0
    // and 4 have no row in the table, so they must have returned before this point.
    const Entry& e = kEntries[menu - 1][item - 1];
    // Unprotected entries skip the check, as choosing or creating a depot has to work before any
    // path is set. A failed check drops the action and leads back to the menu.
    if (e.protectedEntry && !depotAccess()) {
        return;
    }
    e.action();
}

}  // namespace

// Needs the screen detection to have run. Clearing the leave flag matters on a second start: left
// at true from the previous run, it would end the menu loop before the first menu appears.
void resetManager() {
    colors = tui::screenKind() == tui::ScreenKind::Colour ? kColourScreen : kMonoScreen;
    UserRecord emptyUser;
    state.currentMenu = 0;
    state.currentItem = 1;
    state.leave = false;
    state.depotPath.clear();
    state.pathChosen = false;
    state.workingDate.clear();
    state.user = emptyUser;
}

// Sets path, date and the chosen flag together; the flag is what lets depotAccess go on to the
// password. The user record is left as it was.
void setDepot(const std::string& path, const std::string& date) {
    state.depotPath = path;
    state.pathChosen = true;
    state.workingDate = date;
}
// Returns a reference to the live state, so a later setDepot or resetManager changes what the
// caller sees; copy it to keep the old value.
const std::string& depotPath() {
    return state.depotPath;
}
bool pathChosen() {
    return state.pathChosen;
}
const std::string& workingDate() {
    return state.workingDate;
}
const UserRecord& currentUser() {
    return state.user;
}
void setCurrentUser(const UserRecord& user) {
    state.user = user;
}

// The screen kind comes first because resetManager picks the colours from it, and the bar is drawn
// with those colours. The working date is asked for once before the first menu opens; after that
// each pass opens a menu, waits for a key, closes the window and then moves or acts.
void runPortfolioManager() {
    tui::detectScreen();
    tui::initWindows();
    resetManager();

    tui::setTextColors(colors.deskAttr);
    tui::writeAt(1, 1, dos(kBarTop), colors.deskAttr);
    tui::writeAt(1, 2, dos(kBarMiddle), colors.deskAttr);
    tui::writeAt(1, 3, dos(kBarBottom), colors.deskAttr);
    askWorkingDate();

    while (!state.leave) {
        if (state.currentMenu == 0) {
            showInfoWindow();
        } else {
            openPullDown(state.currentMenu);
        }
        uint8_t key = navigatePullDown();
        // Closed before the action runs, so dialogs open over the desktop and not over the menu.
        tui::closeWindow();
        // Must come before currentMenu changes, or the title just left would stay highlighted.
        writeTitle(state.currentMenu, colors.deskAttr);
        if (key == ScanRight) {
            // Left and Right stop at the ends of the bar, which keeps currentMenu within 0 to 4
            // and so within kMenus.
            if (state.currentMenu < 4) {
                ++state.currentMenu;
            }
        } else if (key == ScanLeft) {
            if (state.currentMenu > 0) {
                --state.currentMenu;
            }
        } else {
            // Afterwards the loop opens the same menu again, with the highlight back on item 1.
            carryOut(state.currentMenu, state.currentItem);
        }
    }

    tui::doneWindows();
    textcon::textAttr(textcon::startupAttr());
    textcon::clrScr();
}

}  // namespace portfolio
