// Directory names in the 12-character form, the name list and the scrolling pick list.
#include "platform/dosfs.h"
#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "tui/tui.h"

namespace tui {

namespace {

constexpr int kNameWidth = 12;

// Help window of the share menu (F1).
const char* const kHelpTitle = "Hilfe";
const char* const kHelpLines[6] = {
    "Neue Aktien aufnehmen..:", "w\x84hle AKTIEN.DPT - dann <ENTER>",
    "Aktienbestand erweitern:", "Aktiennamen w\x84hlen - dann <ENTER>",
    "Funktion beenden......:",  "w\x84hle ENDE - dann <ENTER>",
};
const char* const kHelpEnter = "<ENTER>";

using keyboard::ScanDown;
using keyboard::ScanF1;
using keyboard::ScanPgDn;
using keyboard::ScanPgUp;
using keyboard::ScanReturn;
using keyboard::ScanUp;

// The dot goes to position 9 so that names line up in the list.
std::string twelveCharacterForm(const std::string& name) {
    std::string out = name;
    size_t dot = out.find('.');
    if (dot != std::string::npos && dot + 1 <= 8) {
        out.insert(dot, 8 - dot, ' ');
    }
    if (out.size() > static_cast<size_t>(kNameWidth)) {
        out.resize(kNameWidth);
    }
    return padRight(out, kNameWidth);
}

std::string entryText(const NameList& list, int i) {
    return " " + padRight(list[static_cast<size_t>(i)], kNameWidth) + " ";
}

void bell() {
    textcon::write("\x07");
}

void showHelp(uint8_t attr) {
    openWindow(30, 5, 75, 18, attr, 0x1F, kHelpTitle);
    for (int i = 0; i < 6; ++i) {
        writeAt(32, 7 + i, kHelpLines[i], attr);
    }
    writeAt(50, 16, kHelpEnter, attr);
    while (readKeyCode().ascii != 13) {
    }
    closeWindow();
}

}  // namespace

bool findFirstName(const std::string& mask, std::string& name, NameSearch& search) {
    search.rec = dosfs::SearchRec{};
    if (dosfs::findFirst(mask, dosfs::AttrArchive, search.rec) != dosfs::ioOk) {
        return false;
    }
    name = twelveCharacterForm(search.rec.name);
    return true;
}

bool findNextName(NameSearch& search, std::string& name) {
    if (dosfs::findNext(search.rec) != dosfs::ioOk) {
        return false;
    }
    name = twelveCharacterForm(search.rec.name);
    return true;
}

bool fillNameList(const std::string& mask, NameList& list, int& count) {
    NameSearch search;
    std::string name;
    if (!findFirstName(mask, name, search)) {
        for (int i = 1; i <= NameListSize; ++i) {
            list[static_cast<size_t>(i)] = std::string(kNameWidth, ' ');
        }
        return false;
    }
    // Two entries stay free for the end entries the menus append after the names.
    int n = 1;
    list[1] = name;
    while (n < NameListSize - 2 && findNextName(search, name)) {
        ++n;
        list[static_cast<size_t>(n)] = name;
    }
    count = n;
    return true;
}

// Paging: PgDn shows the next rows entries (the page whose top entry follows the current
// window's top by rows) when entries lie below the window, PgUp the previous page (at most back
// to entry 1) when entries lie above it. The highlight keeps its row and selected moves by rows,
// clamped to the first and last entry; rows past the last entry are drawn blank. Where no such
// page exists the bell sounds.
int pickList(const NameList& list, int count, int x, int y, int rows, uint8_t attr,
             bool helpEnabled) {
    if (count < 1) {
        return 0;
    }
    if (count > NameListSize) {
        count = NameListSize;
    }
    hideCursor();
    if (count < rows) {
        rows = count;
    }
    for (int i = 1; i <= rows; ++i) {
        writeAt(x, y + i - 1, entryText(list, i), attr);
    }
    uint8_t highlight =
        screenKind() == ScreenKind::Monochrome ? 0x70 : static_cast<uint8_t>((attr & 0xF0) + 0x10);
    int selected = 1;
    int r = 1;
    for (;;) {
        writeAt(x, y + r - 1, entryText(list, selected), highlight);
        KeyCode key;
        do {
            key = readKeyCode();
        } while (key.scan != ScanReturn && key.scan != ScanF1 && key.scan != ScanUp &&
                 key.scan != ScanPgUp && key.scan != ScanDown && key.scan != ScanPgDn);
        writeAt(x, y + r - 1, entryText(list, selected), attr);

        int top = selected - r + 1;
        switch (key.scan) {
            case ScanDown:
                if (selected < count) {
                    if (r >= rows) {
                        textcon::gotoXY(1, 1);
                        textcon::delLine();
                        r = rows;
                    } else {
                        ++r;
                    }
                    ++selected;
                }
                break;
            case ScanUp:
                if (selected > 1) {
                    if (r <= 1) {
                        textcon::gotoXY(1, 1);
                        textcon::insLine();
                        r = 1;
                    } else {
                        --r;
                    }
                    --selected;
                }
                break;
            case ScanPgDn:
            case ScanPgUp: {
                bool down = key.scan == ScanPgDn;
                if (down ? top + rows > count : top <= 1) {
                    bell();
                    break;
                }
                top = down ? top + rows : (top - rows < 1 ? 1 : top - rows);
                selected = down ? selected + rows : selected - rows;
                selected = selected > count ? count : (selected < 1 ? 1 : selected);
                for (int i = 1; i <= rows; ++i) {
                    int entry = top + i - 1;
                    writeAt(x, y + i - 1,
                            entry <= count ? entryText(list, entry) : std::string(14, ' '), attr);
                }
                r = selected - top + 1;
                break;
            }
            case ScanF1:
                if (helpEnabled) {
                    showHelp(attr);
                }
                break;
            default:
                break;
        }
        if (key.scan == ScanReturn) {
            break;
        }
    }
    showCursor();
    return selected;
}

}  // namespace tui
