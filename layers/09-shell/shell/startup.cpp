// Start-up and main menu: command line, disk prompts, intro, the menu loop.
#include <cctype>

#include "fatal/fatal.h"
#include "media/media.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "portfolio/portfolio.h"
#include "screens/screens.h"
#include "shell/internal.h"
#include "shell/shell.h"

namespace shell {

namespace {

// CP437 box characters of the disk prompts.
const std::string kTopLeft = "\xD6", kTopRight = "\xB7", kBottomLeft = "\xD3",
                  kBottomRight = "\xBD";
const std::string kBar = "\xBA";
const char kLine = '\xC4';

struct DiskPrompt {
    int column;
    int width;           // dashes between the corners
    const char* before;  // line 10 up to the drive
    const char* after;   // line 10 after the drive
    const char* returnLine;
};

// CP437: \x84 ä in "drücken" is \x81 ü.
const DiskPrompt kEgaPrompt = {.column = 12,
                               .width = 45,
                               .before = "   EGA/VGA Diskette in Laufwerk ",
                               .after = " einlegen  ",
                               .returnLine =
                                   "      dann die <RETURN> Taste dr\x81"
                                   "cken        "};
const DiskPrompt kPicturePrompt = {.column = 12,
                                   .width = 45,
                                   .before = "   PICTURE Diskette in Laufwerk ",
                                   .after = " einlegen  ",
                                   .returnLine =
                                       "      dann die <RETURN> Taste dr\x81"
                                       "cken        "};
const DiskPrompt kCgaPrompt = {.column = 10,
                               .width = 47,
                               .before = "   HERC/CGA Diskette in Laufwerk ",
                               .after = " einlegen   ",
                               .returnLine =
                                   "       dann die <RETURN> Taste dr\x81"
                                   "cken         "};

void writeAtConsole(int column, int row, const std::string& text) {
    textcon::gotoXY(column, row);
    textcon::write(text);
}

// Shows the prompt for `drive` until `file` can be opened there (at least once).
void promptForDisk(const DiskPrompt& prompt, const std::string& drive, const std::string& file) {
    do {
        textcon::clrScr();
        writeAtConsole(prompt.column, 9, kTopLeft + std::string(prompt.width, kLine) + kTopRight);
        writeAtConsole(prompt.column, 10, kBar + prompt.before + drive + prompt.after + kBar);
        writeAtConsole(prompt.column, 11, kBar + prompt.returnLine + kBar);
        writeAtConsole(prompt.column, 12,
                       kBottomLeft + std::string(prompt.width, kLine) + kBottomRight);
        waitForReturn();
    } while (!fileExists(drive + file));
}

// The drive text of a parameter: letter + ":", cut to 2 characters.
std::string driveOf(const std::string& letters, size_t index) {
    std::string d = (index < letters.size() ? letters.substr(index, 1) : std::string()) + ":";
    return d.substr(0, 2);
}

// The letters the start needs: two for a two-drive EGA/VGA start, one otherwise. A missing one
// would leave a drive ":" that no disk can ever satisfy, and the prompt would never end.
bool hasDriveLetters(const std::vector<std::string>& args) {
    const std::string& kind = args[0];
    const std::string& drives = args[1];
    size_t needed = (kind == "D5" && (args[2] == "VGA" || args[2] == "EGA")) ? 2 : 1;
    if (drives.size() < needed) {
        return false;
    }
    for (size_t i = 0; i < needed; ++i) {
        if (!std::isalpha(static_cast<unsigned char>(drives[i]))) {
            return false;
        }
    }
    return true;
}

void parseCommandLine(const std::vector<std::string>& args) {
    const std::string& kind = args[0];
    const std::string& drives = args[1];
    const std::string& card = args[2];
    gameState.cardCode = 0;
    if (card == "VGA" || card == "EGA") {
        gameState.cardCode = 3;
    } else if (card == "CGA") {
        gameState.cardCode = 1;
    } else if (card == "HGC") {
        gameState.cardCode = 7;
    }
    if (kind == "HD") {
        gameState.programDrive = (drives + ":").substr(0, 2);
        gameState.pictureDrive = gameState.programDrive;
        gameState.hardDiskInstall = true;
        gameState.singleDiskInstall = false;
    } else if (kind == "D5") {
        gameState.hardDiskInstall = false;
        gameState.singleDiskInstall = false;
        gameState.programDrive = driveOf(drives, 0);
        gameState.pictureDrive = gameState.cardCode == 3 ? driveOf(drives, 1) : driveOf(drives, 0);
    } else if (kind == "D3") {
        gameState.hardDiskInstall = false;
        gameState.singleDiskInstall = true;
        gameState.programDrive = driveOf(drives, 0);
        gameState.pictureDrive = gameState.programDrive;
    } else {
        gameState.cardCode = 0;
    }
}

// Reads MELDUNG.TXT into newsText. Without the news texts no game can be played: when the file
// must be there and is not, the program stops with a clear line. A floppy start may still have
// the wrong disk in the drive; it tries again after the disk prompt.
void loadNewsText(bool mustExist) {
    std::string path = gameState.programDrive + "MELDUNG.TXT";
    uint32_t size = 0;
    std::vector<uint8_t> bytes;
    if (dosfs::fileSize(path, size) != dosfs::ioOk || dosfs::readAll(path, bytes) != dosfs::ioOk) {
        if (mustExist) {
            fatal::exitWithLine("Datei " + path +
                                " nicht gefunden - bitte das Spiel neu installieren");
        }
        return;
    }
    // The program keeps the size in a 16-bit word; the file stays below 64 KB.
    bytes.resize(size & 0xFFFF);
    gameState.newsText = std::move(bytes);
}

void wait(uint32_t ms) {
    pcclock::delay(ms);
}

void runEgaVga() {
    if (!gameState.hardDiskInstall) {
        promptForDisk(kEgaPrompt, gameState.programDrive, "MENU.EGA");
        if (!gameState.singleDiskInstall) {
            promptForDisk(kPicturePrompt, gameState.pictureDrive, "REAKT.EGA");
        }
        if (gameState.newsText.empty()) {
            loadNewsText(true);
        }
    }
    textcon::clrScr();
    initGraphics();
    const std::string& drive = gameState.programDrive;
    constexpr GraphicsVariant ega = GraphicsVariant::EgaVga;
    screens::showFullPicture(ega, drive + "LOGO2.EGA");
    if (!media::playIntroMusic()) {
        wait(4000);
    }
    screens::showFullPicture(ega, drive + "LOGO3.EGA");
    wait(4000);
    screens::showFullPicture(ega, drive + "TITLE.EGA");
    wait(8000);

    uint8_t scan = 0;
    do {
        screens::showFullPicture(ega, drive + "MENU.EGA");
        do {
            scan = screens::readKeyScan().scan;
        } while (scan != keyboard::ScanEsc && scan != keyboard::Scan1 && scan != keyboard::Scan2);
        if (scan == keyboard::Scan1) {
            resumeOrNewGame(ega);
        } else if (scan == keyboard::Scan2) {
            graph::restoreCrtMode();
            portfolio::runPortfolioManager();
            graph::setGraphMode(gameState.graphMode);
            screens::drawOnShownPage(ega);  // the new mode shows and draws on page 0
        }
    } while (scan != keyboard::ScanEsc);
}

void runCgaHercules() {
    if (!gameState.hardDiskInstall && !gameState.singleDiskInstall) {
        promptForDisk(kCgaPrompt, gameState.programDrive, "MENU.CGA");
    }
    if (gameState.newsText.empty()) {
        loadNewsText(true);
    }
    textcon::clrScr();
    initGraphics();
    const std::string& drive = gameState.programDrive;
    constexpr GraphicsVariant cga = GraphicsVariant::CgaHercules;
    screens::showFullPicture(cga, drive + "LOGO2.CGA");
    if (!media::playIntroMusic()) {
        wait(4000);
    }
    screens::showFullPicture(cga, drive + "LOGO3.CGA");
    wait(4000);
    screens::showFullPicture(cga, drive + "TITLE.CGA");
    wait(8000);

    uint8_t scan = 0;
    do {
        screens::showFullPicture(cga, drive + "MENU.CGA");
        do {
            scan = screens::readKeyScan().scan;
        } while (scan != keyboard::ScanEsc && scan != keyboard::Scan1 && scan != keyboard::Scan2);
        if (scan == keyboard::Scan1) {
            resumeOrNewGame(cga);
        } else if (scan == keyboard::Scan2) {
            graph::restoreCrtMode();
            portfolio::runPortfolioManager();
            graph::setGraphMode(gameState.graphMode);
            if (gameState.cardCode == graph::HerculesCard) {
                screens::setHerculesWindow();
            }
        }
    } while (scan != keyboard::ScanEsc);
}

void parameterError() {
    screens::bellText("\a");
    textcon::clrScr();
    const std::string line = "- FEHLER: Falsche Parameter -";
    textcon::writeLn(line);
    host::afterExitText(line);
}

}  // namespace

bool fileExists(const std::string& path) {
    dosfs::File f;
    if (dosfs::open(f, path, dosfs::ReadOnly) != dosfs::ioOk) {
        return false;
    }
    dosfs::close(f);
    return true;
}

void waitForReturn() {
    screens::beep(3600, 40);
    // The prompts read plain characters: Ctrl+F1 has no meaning here.
    while (keyboard::readKey().ch != 13) {
    }
}

int runMain(const std::vector<std::string>& args) {
    textcon::clrScr();
    gameState.soundOn = true;
    if (args.size() != 3) {
        parameterError();
        return 0;
    }
    parseCommandLine(args);
    bool known = gameState.cardCode == 1 || gameState.cardCode == 3 || gameState.cardCode == 7;
    if (known && !hasDriveLetters(args)) {
        parameterError();
        return 0;
    }
    gameState.activePage = 0;
    if (known) {
        loadNewsText(gameState.hardDiskInstall);
        if (gameState.cardCode == 3) {
            runEgaVga();
        } else {
            runCgaHercules();
        }
    }
    gameState.newsText.clear();
    if (graph::graphicsActive()) {
        graph::closeGraph();
    }
    textcon::clrScr();
    return 0;
}

}  // namespace shell
