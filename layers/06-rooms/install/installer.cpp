// The installation dialogue: card, hard disk and path questions, the copying and KW.BAT.
#include <algorithm>
#include <cctype>

#include "fatal/fatal.h"
#include "install/install.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "tui/tui.h"

namespace install {

// Entry 0 is an empty filler so that the choices 1 to 4 index the table directly.
const char* const kCardNames[5] = {"", "CGA", "HGC", "EGA", "VGA"};

namespace {

// Attributes of the dialogue.
constexpr uint8_t kBlue = 0x1F;
constexpr uint8_t kRed = 0x4F;
constexpr uint8_t kRedYellow = 0x4E;
constexpr uint8_t kCyan = 0x30;
constexpr uint8_t kMagentaYellow = 0x5E;
constexpr uint8_t kMagenta = 0x5F;
constexpr uint8_t kBrown = 0x6E;
constexpr uint8_t kGrey = 0x70;
constexpr uint8_t kGreyBlue = 0x71;

// Progress lines of every copy.
constexpr int kCopyX = 15;
// copyFiles uses rows 13 and 14 from here and puts its READ FILE / WRITE FILE indicator 30 columns
// further right, at column 45, still inside kCopyWindow.
constexpr int kCopyY = 13;

// Positions are columns and rows of the whole screen, not of the window the text appears in: the
// title at (27, 5) lies in a window that starts at (15, 3).
struct Text {
    int x, y;
    const char* text;
};

// The German texts of the dialogue (CP437: \x84 ä, \x81 ü).
const char* const kEscLine =
    "                      <ESC> um Installation zu unterbrechen                     ";
const Text kTitleTexts[] = {
    {27, 5, "Installation Programm V1.0"},
    {25, 6, "(C) 1990  Alle Rechte vorbehalten"},
    {34, 10, "Bitte warten"},
};
const Text kSystemInfoTexts[] = {
    {27, 17, "gew\x84hlte Grafikkarte:"},
    {27, 18, "Kopie auf Festplatte:"},
    {27, 19, "Directory...........:"},
};
const Text kCardTexts[] = {
    {8, 4, " Welche Grafikkarte besitzt Ihr"},      {8, 5, " System ?"},
    {8, 7, "(1)  Color Graphics Adapter (CGA)"},    {8, 8, "(2)  Hercules Graphic Card (HGC)"},
    {8, 9, "(3)  Enhanced Graphics Adapter (EGA)"}, {8, 10, "(4)  Video Graphics Array (VGA)"},
    {12, 12, "Ziffer eingeben (1-4):    "},
};
const Text kHardDiskTexts[] = {
    {15, 7, "Kurswirbel auf Festplatte installieren ?"},
    {35, 10, " J/N "},
};
const Text kPathTexts[] = {
    {6, 7, "Geben Sie Ihren Pfadnamen ein"},
    {6, 9, "Directory:"},
    {20, 11, "Edit-Tasten: <INS> <DEL> <ENTER> <Backspace>"},
};
const Text kPathErrorTexts[] = {
    {6, 9, " Pfad existiert schon, oder falscher Pfadname"},
};
const Text kCopyTexts[] = {
    {30, 18, "Bitte warten"},
};
const char* const kDoIt = "Installation durchf\x81hren";
const char* const kConfirm = "Installation OK ?";
const char* const kYesNo = "Ja/Nein    ";
const char* const kYes = "JA";
const char* const kNo = "NEIN";
const char* const kInsertDisk = "Legen Sie die EGA/VGA Disk in Laufwerk ";
// The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
// "c" of "cken" would become part of \x81.
const char* const kThenEnter =
    "      Dann <ENTER> dr\x81"
    "cken.";
const char* const kAborted = "Installation abgebrochen";
const char* const kDoneLines[] = {
    "Installation ok",
    "Um KURSWIRBEL zu starten geben Sie KW ein",
    "danach dr\x81"
    "cken Sie die <ENTER> Taste",
    "",
};
const char* const kIncomplete = "Installation NICHT vollst\x84ndig - diese Dateien fehlen:";
const char* const kNoBatch = "KW.BAT wurde NICHT geschrieben, da RUN.EXE fehlt.";
const char* const kIncompleteHint = "Bitte Platz schaffen und die Installation wiederholen.";
const char* const kDiskFull = "Nicht gen\x81gend Platz auf Diskette bzw. Festplatte";
const char* const kWriteProtected = "Diskette/Festplatte schreibgesch\x81tzt";

// The corners are screen positions, like those of Text. attr serves both the window and the texts
// openWithTexts writes into it.
struct WindowSpec {
    int x1, y1, x2, y2;
    uint8_t attr;
    const char* title;
};
const WindowSpec kTitleWindow = {15, 3, 65, 12, kRed, "KURSWIRBEL INSTALLATION"};
const WindowSpec kSystemInfoWindow = {25, 15, 79, 25, kRed, "KURSWIRBEL: SYSTEM-INFO"};
const WindowSpec kCardWindow = {5, 2, 47, 14, kCyan, "AUSWAHL GRAFIKKARTEN"};
const WindowSpec kHardDiskWindow = {5, 5, 75, 12, kMagentaYellow, "FESTPLATTE"};
const WindowSpec kPathWindow = {4, 5, 77, 13, kBrown, "Pfadnamen bestimmen"};
const WindowSpec kPathErrorWindow = {4, 5, 77, 13, kBrown, "HARDDISK - FEHLER"};
const WindowSpec kCopyWindow = {10, 10, 60, 20, kMagenta, "Kopiere Dateien"};

// The answers of the dialogue and what the copying derives from them. When the user rejects the
// summary the questions run again and overwrite the answers; installPath may then hold an older
// path, but it is read only when hardDisk is set.
struct Installer {
    char sourceDrive = 'A';
    int cardChoice = 0;
    std::string cardName;
    bool hardDisk = false;
    std::string installPath;
    std::string targetDir;
    // Set only by installOnHardDisk, after KW.BAT is written; runInstaller uses it to decide
    // whether to report the batch file as missing.
    bool batchWritten = false;
    // The path entry keeps its text between attempts.
    tui::FieldDescriptor pathField{13, 4, 17,           9,    28,   tui::FieldText,
                                   0,  0, "C:\\WIRBEL", true, false};
};

// Shared by the steps of the dialogue. installQuietly works from its parameters alone and neither
// reads nor changes it.
Installer in;

// N is deduced from the table, so lines can be added to a table without keeping a count. The
// window stays open; closing it is up to the caller.
template <size_t N>
void openWithTexts(const WindowSpec& w, const Text (&texts)[N]) {
    tui::openWindow(w.x1, w.y1, w.x2, w.y2, w.attr, kBlue, w.title);
    for (const Text& t : texts) {
        tui::writeAt(t.x, t.y, t.text, w.attr);
    }
}

// A line the user still reads after the end: on the screen and on standard output.
void finalLine(const std::string& line) {
    // Callers clear the screen beforehand, because a later clrScr would remove the line again.
    textcon::writeLn(line);
    host::afterExitText(line);
}

void emptyKeyboard() {
    keyboard::flush();
}

void waitForReturnKey() {
    // Keys typed ahead are dropped first; otherwise an Enter pressed during the copying would
    // confirm a disk change that has not happened.
    emptyKeyboard();
    while (tui::readKeyCode().scan != keyboard::ScanReturn) {
    }
}

// The bell character to the console output.
void bell() {
    textcon::write("\a");
}

// Reads keys until Esc, J/j or N/n: 'J', 'N' or 27.
char readYesNo() {
    for (;;) {
        char ch = tui::readKeyCode().ch;
        if (ch == 27) {
            return 27;
        }
        // The cast matters for CP437 characters above 127: where char is signed they are negative,
        // and toupper is undefined for such values.
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up == 'J' || up == 'N') {
            return up;
        }
    }
}

// The test is an attempt to open the file for reading, so any failure to open it, not just a
// missing file, gives false.
bool fileExists(const std::string& path) {
    dosfs::File f;
    if (dosfs::open(f, path, dosfs::ReadOnly) != dosfs::ioOk) {
        return false;
    }
    dosfs::close(f);
    return true;
}

std::string source(const char* name) {
    return std::string(1, in.sourceDrive) + ":\\" + name;
}

bool hasRunExe() {
    return fileExists(source("RUN.EXE"));
}

// Called only from the dialogue, before any file is copied. A directory that choosePath has
// already made stays on the disk.
[[noreturn]] void abortInstall() {
    tui::closeWindow();
    tui::closeWindow();
    tui::doneWindows();
    textcon::clrScr();
    finalLine(kAborted);
    host::exitProgram(0);
}

// The installer's exit handler: its own messages (none for an unknown error) through the one
// fatal end.
[[noreturn]] void installErrorExit(int ioResult) {
    std::string line;
    if (ioResult == dosfs::ioDiskFull) {
        line = kDiskFull;
    } else if (ioResult == dosfs::ioWriteProtected) {
        line = kWriteProtected;
    }
    fatal::exitWithLine(line);
}

void showInstallTitle() {
    openWithTexts(kTitleWindow, kTitleTexts);
    pcclock::delay(2500);
    tui::closeWindow();
}

void openSystemInfo() {
    // This window stays open beneath the questions. Each question writes its answer into it, at
    // rows 17 to 19, before closing its own window, and all question windows end above row 15, so
    // the summary remains visible.
    openWithTexts(kSystemInfoWindow, kSystemInfoTexts);
}

void chooseGraphicsCard() {
    openWithTexts(kCardWindow, kCardTexts);
    // The cursor position counts from inside the window frame, unlike the positions in the text
    // tables: row 10 here is screen row 12, where the prompt stands.
    textcon::gotoXY(28, 10);
    emptyKeyboard();
    uint8_t scan = 0;
    do {
        scan = tui::readKeyCode().scan;
    } while (scan != keyboard::ScanEsc && (scan < 2 || scan > 5));
    if (scan == keyboard::ScanEsc) {
        abortInstall();
    }
    // Key 3 has scan code 4 and gives choice 3, "EGA". The loop above guarantees a result from 1
    // to 4, so the table access stays in range.
    in.cardChoice = scan - 1;
    in.cardName = kCardNames[in.cardChoice];
    tui::writeAt(49, 17, in.cardName, kRedYellow);
    tui::closeWindow();
}

bool askHardDisk() {
    openWithTexts(kHardDiskWindow, kHardDiskTexts);
    textcon::gotoXY(42, 5);
    emptyKeyboard();
    char answer = readYesNo();
    if (answer == 27) {
        abortInstall();
    }
    tui::writeAt(49, 18, answer == 'J' ? kYes : kNo, kRedYellow);
    tui::closeWindow();
    return answer == 'J';
}

// A path must name its drive: KW.BAT takes the drive letter from its first character.
bool hasDriveLetter(const std::string& path) {
    // The length is checked first so that path[0] and path[1] exist. "C:\WIRBEL" passes, "WIRBEL"
    // does not.
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

void showPathError() {
    openWithTexts(kPathErrorWindow, kPathErrorTexts);
    pcclock::delay(3000);
    tui::closeWindow();
}

// Asks until a directory could be created. Creating it is itself the test of the path, so a
// directory that already exists is refused, and the new one is made before the final Ja/Nein
// question.
void choosePath() {
    for (;;) {
        openWithTexts(kPathWindow, kPathTexts);
        bool accepted = false;
        uint8_t lastKey = 0;
        tui::editFields(&in.pathField, 1, kGreyBlue, kGrey, accepted, false, lastKey);
        if (!accepted) {
            abortInstall();
        }
        tui::closeWindow();
        // A reference, not a copy: the trimmed text is what the user finds in the field on the
        // next attempt.
        std::string& text = in.pathField.text;
        // installOnHardDisk appends its own "\", so "C:\WIRBEL\" is cut to "C:\WIRBEL" here. Only
        // one backslash is removed.
        if (!text.empty() && text.back() == '\\') {
            text.pop_back();
        }
        // The drive check has to come first: makeDir would otherwise create a directory for a path
        // that KW.BAT cannot use.
        if (hasDriveLetter(text) && dosfs::makeDir(text) == dosfs::ioOk) {
            break;
        }
        showPathError();
    }
    in.installPath = in.pathField.text;
    tui::writeAt(49, 19, in.installPath, kRedYellow);
}

void openCopyWindow() {
    openWithTexts(kCopyWindow, kCopyTexts);
}

// First half of an EGA/VGA installation: just these two files come from the program disk, and
// copyGraphicsDisk takes everything else from the second one.
void copyFirstDisk() {
    openCopyWindow();
    if (hasRunExe()) {
        copyFiles(source("RUN.EXE"), in.targetDir, kCopyX, kCopyY, kMagenta);
        copyFiles(source("MELDUNG.TXT"), in.targetDir, kCopyX, kCopyY, kMagenta);
    } else {
        bell();
    }
    tui::closeWindow();
}

void copyGraphicsDisk() {
    openCopyWindow();
    // The prompt returns until the disk in the drive holds MENU.EGA, the mark of the EGA/VGA disk.
    // Esc does not end this loop, as waitForReturnKey ignores it.
    for (;;) {
        tui::writeAt(14, 12, kInsertDisk + std::string(1, in.sourceDrive) + ":", kMagenta);
        tui::writeAt(14, 13, kThenEnter, kMagenta);
        waitForReturnKey();
        // The blanks cover the prompts of 41 and 27 characters. The copy's progress lines use row
        // 13 as well and do not overwrite all of it, so remains of the prompt would show between
        // them.
        tui::writeAt(14, 12, std::string(42, ' '), kMagenta);
        tui::writeAt(14, 13, std::string(32, ' '), kMagenta);
        if (fileExists(source("MENU.EGA"))) {
            copyFiles(source("*.*"), in.targetDir, kCopyX, kCopyY, kMagenta);
            break;
        }
        bell();
    }
    tui::closeWindow();
}

// The CGA and Hercules route: a single disk holds all files, so no disk change is needed.
void copyAllFiles() {
    openCopyWindow();
    if (hasRunExe()) {
        copyFiles(source("*.*"), in.targetDir, kCopyX, kCopyY, kMagenta);
    } else {
        bell();
    }
    tui::closeWindow();
}

// True when a copy since notCopied() held `first` names failed on RUN.EXE: a KW.BAT would then
// name a program that is not there.
bool runExeNotCopied(size_t first) {
    const std::vector<std::string>& names = notCopied();
    // The list of failures grows over the whole program run, so the search skips the older ones:
    // with first = 2 and three names, only the third is looked at.
    return std::find(names.begin() + static_cast<std::ptrdiff_t>(first), names.end(), "RUN.EXE") !=
           names.end();
}

// Writes KW.BAT; a failed create or write ends the installation through installErrorExit.
void writeBatch(const std::string& path, const std::string& bytes) {
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    // Replaced whole: a failed write leaves the batch file of before, or none.
    int rc = dosfs::replaceFile(path, data, false);
    if (rc != dosfs::ioOk) {
        installErrorExit(rc);
    }
}

void installOnHardDisk() {
    // Clears the Esc hint in the top line, since no key read from here on reacts to Esc.
    tui::writeAt(1, 1, std::string(80, ' '), kRed);
    in.targetDir = in.installPath + "\\";
    // Needed for the bare name "KW.BAT" further down, which is meant to land in the installation
    // directory.
    int rc = dosfs::changeDir(in.installPath);
    if (rc != dosfs::ioOk) {
        installErrorExit(rc);
    }
    // Must be taken before the copying, so that runExeNotCopied sees the failures of this
    // installation.
    size_t first = notCopied().size();
    // Choices 3 and 4, EGA and VGA, come on two disks.
    if (in.cardChoice >= 3) {
        copyFirstDisk();
        copyGraphicsDisk();
    } else {
        copyAllFiles();
    }
    // Returning here leaves batchWritten false. RUN.EXE is then in notCopied(), so runInstaller
    // reports the incomplete installation and the missing batch file.
    if (runExeNotCopied(first)) {
        return;
    }
    writeBatch("KW.BAT", hardDiskBatch(in.installPath, in.cardName));
    in.batchWritten = true;
}

// Without a hard disk nothing is copied: the game runs from the source disk, which just receives
// its batch file.
void writeDiskBatch() {
    if (!hasRunExe()) {
        bell();
        return;
    }
    writeBatch(source("KW.BAT"), diskBatch(in.sourceDrive, in.cardName));
}

// The names that were not copied, as lines of at most 80 characters.
std::vector<std::string> nameLines() {
    // Starting with one empty line keeps lines.back() valid. With no failed names the result would
    // be that single empty line, but runInstaller asks only when there are some.
    std::vector<std::string> lines(1);
    for (const std::string& name : notCopied()) {
        std::string& line = lines.back();
        std::string add = (line.empty() ? "" : ", ") + name;
        // The separator counts towards the limit: a line of 70 characters plus ", " and an
        // 8-character name makes 80, so the name opens a new line, without the comma.
        if (line.size() + add.size() > 79) {
            lines.push_back(name);
        } else {
            line += add;
        }
    }
    return lines;
}

std::string batchLine(const std::string& text) {
    return text + "\r\n";
}

}  // namespace

// For "C:\WIRBEL" and "EGA" the third line is "RUN HD C EGA". The drive is simply the first
// character of the path, hence the drive letter that choosePath insists on.
std::string hardDiskBatch(const std::string& installPath, const std::string& cardName) {
    std::string drive = installPath.substr(0, 1);
    return batchLine("ECHO OFF") + batchLine("CLS") +
           batchLine("RUN HD " + drive + " " + cardName) + batchLine("CD\\");
}

// For drive A and "CGA" the last line is "RUN D3 AA CGA", with the drive letter given twice.
std::string diskBatch(char sourceDrive, const std::string& cardName) {
    std::string drive(1, sourceDrive);
    return batchLine("ECHO OFF") + batchLine("CLS") +
           batchLine("RUN D3 " + drive + drive + " " + cardName);
}

// Unlike the dialogue, this accepts an existing directory. cardChoice must be 1 to 4, as it
// indexes kCardNames unchecked; egaDrive is used only for 3 and 4. A result of 0 does not mean
// that every file arrived: the caller has to look at notCopied() too.
int installQuietly(char sourceDrive, char egaDrive, int cardChoice,
                   const std::string& installPath) {
    if (!dosfs::dirExists(installPath)) {
        int rc = dosfs::makeDir(installPath);
        if (rc != dosfs::ioOk) {
            return rc;
        }
    }
    // installPath is expected without a closing backslash, because one is added here. KW.BAT is
    // written with this full path, so the current directory is not changed.
    std::string target = installPath + "\\";
    std::string from(1, sourceDrive);
    size_t first = notCopied().size();
    if (cardChoice >= 3) {
        copyFiles(from + ":\\RUN.EXE", target, kCopyX, kCopyY, kMagenta);
        copyFiles(from + ":\\MELDUNG.TXT", target, kCopyX, kCopyY, kMagenta);
        copyFiles(std::string(1, egaDrive) + ":\\*.*", target, kCopyX, kCopyY, kMagenta);
    } else {
        copyFiles(from + ":\\*.*", target, kCopyX, kCopyY, kMagenta);
    }
    if (runExeNotCopied(first)) {
        return dosfs::ioOk;  // the KW.BAT of before stays, or there is none
    }
    std::string bytes = hardDiskBatch(installPath, kCardNames[cardChoice]);
    return dosfs::replaceFile(target + "KW.BAT", std::vector<uint8_t>(bytes.begin(), bytes.end()),
                              false);
}

void runInstaller() {
    tui::detectScreen();
    tui::setTextColors(kBlue);
    // The drive that is current at the start is taken as the source, so the installer has to be
    // started from the disk's own drive.
    in.sourceDrive = dosfs::currentDrive();
    tui::initWindows();
    showInstallTitle();
    tui::writeAt(1, 1, kEscLine, kRed);
    bool confirmed = false;
    do {
        openSystemInfo();
        chooseGraphicsCard();
        in.hardDisk = askHardDisk();
        if (in.hardDisk) {
            choosePath();
            tui::writeAt(34, 21, kDoIt, kRedYellow);
        } else {
            tui::writeAt(38, 21, kConfirm, kRedYellow);
        }
        tui::writeAt(47, 23, kYesNo, kRed);
        textcon::gotoXY(30, 8);
        // Typed-ahead keys must not answer this question: a stray J would start the installation.
        emptyKeyboard();
        char answer = readYesNo();
        if (answer == 27) {
            abortInstall();
        }
        // N closes the summary and asks everything again; Esc has already ended the program above.
        confirmed = answer == 'J';
        tui::closeWindow();
    } while (!confirmed);

    if (in.hardDisk) {
        installOnHardDisk();
    } else {
        writeDiskBatch();
    }
    // The windows are taken down and the screen cleared before the closing lines, which are meant
    // to remain readable after the end.
    tui::doneWindows();
    textcon::clrScr();
    // Only copyFiles adds names to this list, so after an installation without a hard disk it is
    // empty and the success text follows.
    if (!notCopied().empty()) {
        // Reporting "Installation ok" here would hide the missing files from the user.
        bell();
        finalLine(kIncomplete);
        for (const std::string& line : nameLines()) {
            finalLine(line);
        }
        if (in.hardDisk && !in.batchWritten) {
            finalLine(kNoBatch);
        }
        finalLine(kIncompleteHint);
        host::exitProgram(1);
    }
    for (const char* line : kDoneLines) {
        finalLine(line);
    }
    host::exitProgram(0);
}

}  // namespace install
