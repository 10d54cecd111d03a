// kurswirbel: the player's launcher. Maps the drives, installs or refreshes the game on C: and
// runs the installed KW.BAT, so that what INSTALL wrote is what starts the game.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/kurswirbel/launcher.h"
#include "install/install.h"
#include "platform/dosfs.h"
#include "platform/host.h"
#include "platform/manual.h"

namespace launcher {

Settings settings;

namespace {

namespace fs = std::filesystem;

const char* const kHelp =
    "usage: kurswirbel [--install] [--manual] [--disks DIR] [--drive X=DIR[,DIR2...]] [platform options]\n"
    "Starts Kurswirbel as a DOS user would: drive A: holds the program disk (the EGA/VGA disk\n"
    "is its second disk, Ctrl+F4 changes it), B: the EGA/VGA disk, C: the hard disk.\n"
    "The first start installs the game into C:\\WIRBEL (VGA, hard disk) the way INSTALL does;\n"
    "every start runs C:\\WIRBEL\\KW.BAT. A newer build refreshes the program and data files;\n"
    "saved games, depots and folders of your own are never touched. KW.BAT may start only\n"
    "RUN and INSTALL with their DOS parameters; the launcher starts its own RUN and INSTALL.\n"
    "  --install           run the real INSTALL first and answer its questions yourself\n"
    "  --disks DIR         the distribution disks DIR/disk1, disk2, disk3 (default: the\n"
    "                      installed ones in ../share/kurswirbel, else the build's ../dist)\n"
    "  --drive X=DIR       map A:, B: or C: elsewhere (default C: %s)\n"
    "  --install-keys FILE headless: the key script of the INSTALL run\n"
    "  --manual            open the manual (Spielanleitung) in the desktop's browser\n"
    "  --help              this text\n"
    "Every other platform option (--mute, --fullscreen, --headless, --keys ...) goes to the\n"
    "programs; RUN --help lists them.\n";

// Files of the player that an update never replaces, wherever a disk would carry them.
const char* const kPlayerFiles[] = {"SPIELER.DAT", "STEUERNG.DAT", "AKTIEN-1.DAT", "BENUTZER.DAT",
                                    "KW.BAT"};
// The saved game, carried over from a drive C: whose root held the game before.
const char* const kSavedGame[] = {"SPIELER.DAT", "STEUERNG.DAT", "AKTIEN-1.DAT"};
const char* const kInstallDir = "C:\\WIRBEL";

bool playerFile(const std::string& name) {
    for (const char* p : kPlayerFiles) {
        if (name == p) {
            return true;
        }
    }
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".DPT") == 0;
}

// What an IO result of the drives means, for the launcher's messages.
std::string reason(int ioResult) {
    struct Text {
        int code;
        const char* text;
    };
    static const Text kTexts[] = {
        {dosfs::ioFileNotFound, "file not found"},
        {dosfs::ioPathNotFound, "path not found"},
        {dosfs::ioTooManyFiles, "too many open files"},
        {dosfs::ioAccessDenied,
         "access denied: a folder or a link out of the drive has that name, or the host refuses it"},
        {dosfs::ioInvalidDrive, "no such drive"},
        {dosfs::ioReadError, "read error"},
        {dosfs::ioDiskFull, "disk full"},
        {dosfs::ioWriteProtected, "disk write-protected"},
        {dosfs::ioDriveNotReady, "drive not ready"},
    };
    std::string code = "DOS error " + std::to_string(ioResult);
    for (const Text& t : kTexts) {
        if (t.code == ioResult) {
            return std::string(t.text) + ", " + code;
        }
    }
    return code;
}

// The distribution disks without --disks: those installed beside the program
// (PREFIX/bin/kurswirbel -> PREFIX/share/kurswirbel/disk1..3), else the build tree's
// (build/bin/kurswirbel -> build/dist/disk1..3).
std::string defaultDisks() {
    fs::path prefix = fs::path(programFolder()).parent_path();
    fs::path installed = prefix / "share" / "kurswirbel";
    std::error_code ec;
    if (fs::is_directory(installed / "disk1", ec) && fs::is_directory(installed / "disk2", ec)) {
        return installed.string();
    }
    return (prefix / "dist").string();
}

// The host's modification time of a DOS file (0 when missing).
int64_t modified(const std::string& dosPath) {
    std::string host;
    struct stat sb {};
    if (dosfs::resolve(dosPath, host) != dosfs::ioOk || ::stat(host.c_str(), &sb) != 0) {
        return 0;
    }
    return static_cast<int64_t>(sb.st_mtime);
}

// The card name of an installation's KW.BAT ("VGA" when its RUN line cannot be read).
std::string cardOf(const std::string& dir) {
    std::vector<uint8_t> bytes;
    dosfs::readAll(dir + "\\KW.BAT", bytes);
    std::string text(bytes.begin(), bytes.end());
    for (const char* card : {"CGA", "HGC", "EGA", "VGA"}) {
        if (text.find(std::string(" ") + card) != std::string::npos) {
            return card;
        }
    }
    return "VGA";
}

// The installation on C:: C:\WIRBEL, else the first directory of C:\ with KW.BAT and RUN.EXE
// (an installation made with --install into a path of the user's choice).
std::string findInstallation() {
    auto complete = [](const std::string& dir) {
        return dosfs::exists(dir + "\\KW.BAT") && dosfs::exists(dir + "\\RUN.EXE");
    };
    if (complete(kInstallDir)) {
        return kInstallDir;
    }
    dosfs::SearchRec rec;
    for (int rc = dosfs::findFirst("C:\\*.*", dosfs::AttrDirectory, rec); rc == dosfs::ioOk;
         rc = dosfs::findNext(rec)) {
        if ((rec.attr & dosfs::AttrDirectory) != 0 && rec.name != "." && rec.name != ".." &&
            complete("C:\\" + rec.name)) {
            return "C:\\" + rec.name;
        }
    }
    return "";
}

// The masks an installation of the card was copied from.
std::vector<std::string> sourcesOf(const std::string& card) {
    if (card == "EGA" || card == "VGA") {
        return {"A:\\RUN.EXE", "A:\\MELDUNG.TXT", "B:\\*.*"};
    }
    return {"A:\\*.*"};
}

// Copies the distribution files whose bytes differ from the installed ones. Player files and
// directories stay as they are; nothing is removed.
int refresh(const std::string& dir) {
    int copied = 0;
    for (const std::string& mask : sourcesOf(cardOf(dir))) {
        std::string sourceDir = mask.substr(0, 3);
        dosfs::SearchRec rec;
        for (int rc = dosfs::findFirst(mask, dosfs::AttrArchive, rec); rc == dosfs::ioOk;
             rc = dosfs::findNext(rec)) {
            if (playerFile(rec.name) || sameBytes(sourceDir + rec.name, dir + "\\" + rec.name)) {
                continue;
            }
            int err = dosfs::ioOk;
            if (install::copyOneFile(sourceDir, rec.name, dir + "\\", 15, 13, 0x5F, &err)) {
                ++copied;
            } else {
                std::fprintf(stderr, "kurswirbel: cannot refresh %s\\%s (%s)\n", dir.c_str(),
                             rec.name.c_str(), reason(err).c_str());
            }
        }
    }
    return copied;
}

// A game saved while the game lived in the root of C: moves along (as a copy).
void carryOverSavedGame() {
    for (const char* name : kSavedGame) {
        std::string from = std::string("C:\\") + name;
        std::string to = std::string(kInstallDir) + "\\" + name;
        std::vector<uint8_t> bytes;
        if (dosfs::exists(from) && !dosfs::exists(to) && dosfs::readAll(from, bytes) == 0) {
            dosfs::writeAll(to, bytes);
        }
    }
}

bool installQuietly() {
    std::printf("kurswirbel: installing the game into %s (VGA)\n", kInstallDir);
    int rc = install::installQuietly('A', 'B', 4, kInstallDir);
    const std::vector<std::string>& names = install::notCopied();
    if (rc != dosfs::ioOk || !names.empty()) {
        std::fprintf(stderr, "kurswirbel: the installation into %s failed", kInstallDir);
        if (rc != dosfs::ioOk) {
            std::fprintf(stderr, ": %s", reason(rc).c_str());
        }
        bool runMissing = false;
        for (size_t i = 0; i < names.size(); ++i) {
            std::fprintf(stderr, "%s %s (%s)", i == 0 ? "; not copied:" : ",", names[i].c_str(),
                         reason(install::notCopiedErrors()[i]).c_str());
            runMissing = runMissing || names[i] == "RUN.EXE";
        }
        std::fputs("\n", stderr);
        if (runMissing) {
            std::fprintf(stderr, "kurswirbel: without RUN.EXE %s\n",
                         dosfs::exists(std::string(kInstallDir) + "\\KW.BAT")
                             ? "the KW.BAT of before stays as it was"
                             : "no KW.BAT was written");
        }
        return false;
    }
    carryOverSavedGame();
    return true;
}

// The real INSTALL from drive A:, in its own window. Returns the folder (or drive root) of the
// KW.BAT it wrote, "" when it wrote none.
std::string runRealInstaller(int& code) {
    int64_t started = static_cast<int64_t>(std::time(nullptr));
    dosfs::setCurrentDrive('A');
    dosfs::changeDir("A:\\");
    if (!dosfs::exists("A:\\INSTALL.EXE")) {
        std::fprintf(stderr, "kurswirbel: no INSTALL.EXE on the program disk\n");
        code = 1;
        return "";
    }
    // The disk's INSTALL.EXE says that the installer is there; the launcher's own one runs.
    std::string host = ownProgram("INSTALL");
    if (host.empty()) {
        std::fprintf(stderr, "kurswirbel: the launcher's own INSTALL is missing\n");
        code = 127;
        return "";
    }
    std::vector<std::string> options = settings.passThrough;
    if (!settings.installKeys.empty()) {
        options.insert(options.end(), {"--keys", settings.installKeys});
    }
    code = startProgram(host, options, {});
    dosfs::insertDisk('A', 0);
    std::string found = findInstallation();
    if (!found.empty() && modified(found + "\\KW.BAT") >= started) {
        return found;
    }
    if (modified("A:\\KW.BAT") >= started && dosfs::exists("A:\\KW.BAT")) {
        return "A:";
    }
    return "";
}

// --manual: the Spielanleitung in the desktop's browser.
int openManual() {
    std::string page = manual::path();
    if (page.empty()) {
        std::fprintf(stderr, "kurswirbel: no manual (spielanleitung.html) beside the program\n");
        return 1;
    }
    std::printf("Spielanleitung: %s\n", page.c_str());
    std::fflush(stdout);
    if (manual::openAndWait(page) != 0) {
        std::fprintf(stderr, "kurswirbel: xdg-open could not open it; open the file in a browser\n");
        return 1;
    }
    return 0;
}

struct Parsed {
    std::vector<std::string> drives;  // --drive values in order
    std::string disks;
    bool help = false;
    bool manual = false;
};

// Takes the launcher's own options out; the others (with the value that follows an option:
// the launcher has no parameters of its own) are sorted into those for both programs and
// those for RUN alone.
bool parseArgs(int argc, char** argv, Parsed& p, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        bool hasValue = i + 1 < argc && std::string(argv[i + 1]).compare(0, 2, "--") != 0;
        if (a.compare(0, 2, "--") != 0) {
            error = "unexpected parameter '" + a + "' (the DOS parameters come from KW.BAT)";
            return false;
        }
        if (hasValue) {
            value = argv[++i];
        }
        if (a == "--help") {
            p.help = true;
        } else if (a == "--manual") {
            p.manual = true;
        } else if (a == "--install") {
            settings.install = true;
        } else if (a == "--install-keys" || a == "--disks" || a == "--drive") {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            if (a == "--drive") {
                p.drives.push_back(value);
            } else if (a == "--disks") {
                p.disks = value;
            } else {
                settings.installKeys = value;
            }
        } else if (a == "--cwd") {
            error = "--cwd is not for the launcher: KW.BAT decides where the game starts";
            return false;
        } else {
            bool runOnly =
                a == "--keys" || a == "--textlog" || a == "--soundlog" || a == "--record";
            std::vector<std::string>& to = runOnly ? settings.runOnlyOptions : settings.passThrough;
            to.push_back(a);
            if (hasValue) {
                to.push_back(value);
            }
        }
    }
    return true;
}

// Maps the launcher's drives in this process too (for installing and reading KW.BAT).
bool mapDrives(const Parsed& p, std::string& error) {
    std::string disks = p.disks.empty() ? defaultDisks() : p.disks;
    std::error_code ec;
    if (!fs::is_directory(fs::path(disks) / "disk1") ||
        !fs::is_directory(fs::path(disks) / "disk2")) {
        error = "no distribution disks in " + disks +
                " (build them: cmake --build build --target disks, or give --disks DIR)";
        return false;
    }
    std::string c = (fs::path(host::dataHome()) / "C").string();
    settings.driveA =
        "A=" + (fs::path(disks) / "disk1").string() + "," + (fs::path(disks) / "disk2").string();
    settings.driveB = "B=" + (fs::path(disks) / "disk2").string();
    settings.driveC = "C=" + c;
    std::vector<std::string> others;
    for (const std::string& d : p.drives) {
        switch (d.empty() ? 0 : std::toupper(static_cast<unsigned char>(d[0]))) {
            case 'A':
                settings.driveA = d;
                break;
            case 'B':
                settings.driveB = d;
                break;
            case 'C':
                settings.driveC = d;
                break;
            default:
                others.push_back(d);
        }
    }
    if (settings.driveC == "C=" + c) {
        fs::create_directories(c, ec);
    }
    // The platform's own parser checks every option once, here rather than in a child.
    std::vector<std::string> all = {"kurswirbel"};
    for (const std::string& d : {settings.driveA, settings.driveB, settings.driveC}) {
        all.insert(all.end(), {"--drive", d});
    }
    for (const std::string& d : others) {
        all.insert(all.end(), {"--drive", d});
        settings.passThrough.insert(settings.passThrough.end(), {"--drive", d});
    }
    all.insert(all.end(), settings.passThrough.begin(), settings.passThrough.end());
    all.insert(all.end(), settings.runOnlyOptions.begin(), settings.runOnlyOptions.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    host::Options o;
    std::vector<std::string> dosArgs;
    if (!host::parseOptions(static_cast<int>(argv.size()), argv.data(), o, dosArgs, error)) {
        return false;
    }
    for (const host::DriveOption& d : o.drives) {
        for (const std::string& dir : d.dirs) {
            if (!fs::is_directory(dir)) {
                error = "--drive " + std::string(1, d.letter) + ": no folder " + dir;
                return false;
            }
        }
        dosfs::mapDrive(d.letter, d.dirs);
    }
    for (const auto& f : o.freeBytes) {
        dosfs::setFreeBytes(f.first, f.second);
    }
    for (char d : o.writeProtected) {
        dosfs::setWriteProtected(d, true);
    }
    return true;
}

}  // namespace

}  // namespace launcher

int main(int argc, char** argv) {
    using namespace launcher;
    Parsed parsed;
    std::string error;
    if (!parseArgs(argc, argv, parsed, error)) {
        std::fprintf(stderr, "kurswirbel: %s\n", error.c_str());
        return 2;
    }
    if (parsed.help) {
        std::printf(kHelp, (host::dataHome() + "/C").c_str());
        return 0;
    }
    if (parsed.manual) {
        return openManual();
    }
    if (!mapDrives(parsed, error)) {
        std::fprintf(stderr, "kurswirbel: %s\n", error.c_str());
        return 2;
    }
    passOnCloseSignals();
    std::string dir;
    if (settings.install) {
        int code = 0;
        dir = runRealInstaller(code);
        if (dir.empty()) {
            return code;
        }
    } else {
        dir = findInstallation();
        if (dir.empty()) {
            if (!installQuietly()) {
                return 1;
            }
            dir = kInstallDir;
        } else if (int n = refresh(dir); n > 0) {
            std::printf("kurswirbel: %d program and data files in %s refreshed\n", n, dir.c_str());
        }
    }
    // As the user would: change to the installation and type KW.
    dosfs::setCurrentDrive(dir[0]);
    dosfs::changeDir(dir.size() > 2 ? dir : dir + "\\");
    return runBatch(dir + "\\KW.BAT");
}
