// The host side of a run: platform options, starting the platform, ending the program.
#include "platform/host.h"

#include <sys/stat.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/cms.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/textcon.h"
#include "platform/textlog.h"

namespace host {

namespace {

// Copy of the options handed to start(). options() exposes it and exitProgram() reads its headless
// flag, so until start() runs both see the defaults.
Options current;
// A line the user must still read after the end (parameter error, exit handler): the window
// stays until a key is pressed or it is closed, as the text stayed on a DOS screen.
bool textAfterExit = false;
// Set once by the first exitProgram() that gets past the hook and never cleared. From then on the
// exit code is fixed, close handlers no longer run and noted signals are reported again.
bool exiting = false;
int exitCode = 0;
// Null means closing the window just ends the program. closeRequested() clears it before the call,
// so an installed handler runs at most once.
void (*closeHandler)() = nullptr;
// Stays true once set: closeRequested() never returns to its caller, so nothing has to reset it.
// closeSignalled() combines it with `exiting` to tell "saving" from "ending".
bool inCloseHandler = false;
// The last signal that counts as a close; written only by the signal handler.
volatile std::sig_atomic_t signalled = 0;
// This pointer and windowStart are set together by setWindowBackend(). While either is null,
// start() accepts only headless runs.
const backend::Backend* windowBackend = nullptr;
bool (*windowStart)(const Options&, std::string&) = nullptr;

// Creates a folder with all its missing parents, one mkdir per path part: "/a/b" makes "/a/" and
// then "/a/b/". The results of mkdir are ignored because parts that already exist fail as a matter
// of course.
void makeDirs(const std::string& dir) {
    std::string path;
    std::stringstream parts(dir);
    std::string part;
    // Splitting at '/' loses the leading slash, as the first part is then empty. Without putting
    // it back, an absolute path would be created below the working directory.
    if (!dir.empty() && dir[0] == '/') {
        path = "/";
    }
    while (std::getline(parts, part, '/')) {
        // Empty parts come from a leading or a doubled slash and add nothing to the path.
        if (!part.empty()) {
            path += part + "/";
            ::mkdir(path.c_str(), 0755);
        }
    }
}

struct CloseSignal {
    int number;
    const char* name;
};
// The one list behind catching, naming and looking up close signals. An entry added here is
// handled by catchCloseSignals(), closeSignalName() and closeSignalNumber() alike.
const CloseSignal kCloseSignals[] = {{SIGTERM, "TERM"}, {SIGHUP, "HUP"}, {SIGINT, "INT"}};

// Runs in signal context, where hardly any library call is allowed, so it does no more than store
// the number. The closing itself happens later in normal code that asks closeSignalled(). A later
// signal overwrites an earlier one.
extern "C" void noteCloseSignal(int signal) {
    signalled = signal;
}

// The handlers stay for the whole run: a second signal must find them too.
void catchCloseSignals() {
    for (const CloseSignal& s : kCloseSignals) {
        struct sigaction old {};
        ::sigaction(s.number, nullptr, &old);
        // Reading the old action first is what allows this test. Installing our handler regardless
        // would make a program started under nohup end at the hangup it was meant to survive.
        if (old.sa_handler == SIG_IGN) {
            continue;  // started under nohup or the like
        }
        struct sigaction sa {};
        sa.sa_handler = noteCloseSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;  // file writes of a save in progress go on undisturbed
        ::sigaction(s.number, &sa, nullptr);
    }
}

// Splits X=DIR[,DIR2...] into an upper-case letter and its folders in the order given: "c=/a,,/b"
// gives C with /a and /b. Whether the folders exist is checked later, in start().
bool parseDrive(const std::string& value, DriveOption& drive) {
    // The length test comes first, so value[0] and value[1] are read only when they exist. "C=" is
    // too short and fails here.
    if (value.size() < 3 || value[1] != '=' ||
        !std::isalpha(static_cast<unsigned char>(value[0]))) {
        return false;
    }
    drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    std::stringstream dirs(value.substr(2));
    std::string dir;
    while (std::getline(dirs, dir, ',')) {
        if (!dir.empty()) {
            drive.dirs.push_back(dir);
        }
    }
    // "C=," passes the length test but holds no folder name, so it is refused here.
    return !drive.dirs.empty();
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::vector<std::string>& dosArgs,
                  std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Only a double dash marks a platform option. DOS-style parameters such as "/x" or "-x" go
        // through untouched, also between platform options.
        if (a.compare(0, 2, "--") != 0) {
            dosArgs.push_back(a);
            continue;
        }
        // Fetches the argument after the option and moves the loop's own `i` past it, so it is not
        // parsed again as an option or DOS parameter. The next argument is taken whatever it looks
        // like, even if it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--keys") {
            if (!value(o.keys))
                return false;
        } else if (a == "--record") {
            if (!value(o.record))
                return false;
        } else if (a == "--shots") {
            if (!value(o.shots))
                return false;
        } else if (a == "--drive") {
            if (!value(v))
                return false;
            DriveOption d;
            if (!parseDrive(v, d)) {
                error = "--drive wants X=DIR[,DIR2...], not '" + v + "'";
                return false;
            }
            // Each --drive adds an entry. start() maps them in this order, and the first one
            // matters when no C: is given.
            o.drives.push_back(d);
        } else if (a == "--cwd") {
            if (!value(o.cwd))
                return false;
        } else if (a == "--seed") {
            if (!value(v))
                return false;
            char* end = nullptr;
            unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // strtoul leaves `end` at the first character it cannot use, so "12x" stops at the x
            // and is refused. The empty string needs its own test, because there `end` points at
            // the terminator just as after a good number.
            if (v.empty() || *end != 0) {
                error = "--seed wants a number, not '" + v + "'";
                return false;
            }
            // A separate flag, since 0 is a valid seed and cannot stand for "not given".
            o.seedSet = true;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--printer") {
            if (!value(o.printer))
                return false;
        } else if (a == "--textlog") {
            if (!value(o.textlog))
                return false;
        } else if (a == "--soundlog") {
            if (!value(o.soundlog))
                return false;
        } else if (a == "--mono") {
            o.mono = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--scale") {
            if (!value(v))
                return false;
            o.scale = std::atoi(v.c_str());
            // The 0 in Options means "choose a size", so it is not accepted from the command line.
            // Text that atoi cannot read also becomes 0 and is refused here.
            if (o.scale < 1 || o.scale > 8) {
                error = "--scale wants 1 to 8";
                return false;
            }
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--cms") {
            o.cms = true;
        } else if (a == "--printer-status") {
            if (!value(v))
                return false;
            char* end = nullptr;
            // Read as hex without needing a prefix: "90" becomes 144, while "100" is 256 and does
            // not fit in a status byte.
            long n = std::strtol(v.c_str(), &end, 16);
            if (v.empty() || *end != 0 || n < 0 || n > 255) {
                error = "--printer-status wants a status byte in hex, e.g. 90 or 30";
                return false;
            }
            o.printerStatus = static_cast<int>(n);
        } else if (a == "--write-protect") {
            if (!value(v))
                return false;
            for (char c : v) {
                if (!std::isalpha(static_cast<unsigned char>(c))) {
                    error = "--write-protect wants drive letters, not '" + v + "'";
                    return false;
                }
                // Letters are appended, so "ab" gives "AB" and a second --write-protect adds to
                // the first.
                o.writeProtected += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        } else if (a == "--free-bytes") {
            if (!value(v))
                return false;
            char* end = nullptr;
            // The number starts after "X=". For a value too short to hold one, strtoll is not
            // called and `end` stays null.
            long long n = v.size() > 2 ? std::strtoll(v.c_str() + 2, &end, 10) : -1;
            // The order matters: the length test must fail first for short values, because *end
            // would then read through a null pointer.
            if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                *end != 0 || n < 0) {
                error = "--free-bytes wants X=BYTES, not '" + v + "'";
                return false;
            }
            o.freeBytes.emplace_back(
                static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))), n);
        } else if (a == "--write-fault") {
            if (!value(v))
                return false;
            char* end = nullptr;
            long long n = std::strtoll(v.c_str(), &end, 10);
            // strtoll stops at the '=', and what follows must be exactly one of the two codes.
            // "3=150" gives n = 3 and code "150"; "3" alone leaves the code empty and is refused
            // below.
            std::string code = end != nullptr && *end == '=' ? std::string(end + 1) : "";
            if (v.empty() || n < 0 || (code != "101" && code != "150")) {
                error = "--write-fault wants N=101 or N=150, not '" + v + "'";
                return false;
            }
            o.writeFaultAfter = n;
            o.writeFaultCode = std::atoi(code.c_str());
        } else if (a == "--help") {
            // Only sets the flag; parsing goes on, so a bad option after --help still makes the
            // call fail. Showing helpText() is left to the caller.
            o.help = true;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// Builds the text without printing it. The option names are not shared with parseOptions(), so a
// new option has to be added in both places.
std::string helpText(const std::string& program) {
    return "usage: " + program +
           " [platform options] DOS-PARAMETERS...\n"
           "Platform options (taken away before the program sees its parameters):\n"
           "  --headless          no window: virtual clock, keys from --keys, screenshots\n"
           "  --keys FILE         key script: \"text\", key names (Esc Enter F1 Up PgDn Ctrl+F1\n"
           "                      Alt+X Pad7 ...), wait:MS, shot:NAME, disk:X, close,\n"
           "                      signal:TERM|HUP|INT, # comments\n"
           "  --shots DIR         where shot:NAME writes NAME.png (and NAME.txt in text mode)\n"
           "  --record FILE       window: write the keys typed, with their waits, as a key\n"
           "                      script that --headless --keys FILE replays\n"
           "  --drive X=DIR[,DIR2...]  map drive X to host folders (several: disks, Ctrl+F4)\n"
           "  --cwd X:\\PATH       current drive and directory at start\n"
           "  --seed N            fixed seed of the random generator\n"
           "  --printer DEST      LPT1: a folder (a file per job), a file, or |command\n"
           "  --textlog FILE      log every text put on the screen\n"
           "  --soundlog FILE     headless: log the speaker's tones (start ms, Hz, ms)\n"
           "  --mono              monochrome text screen (equipment word)\n"
           "  --fullscreen        start in full screen (Alt+Enter toggles)\n"
           "  --scale N           window size as N times 640x480 (default: the largest 4:3\n"
           "                      size that fits the desktop)\n"
           "  --mute              no sound from the speaker or the sound card\n"
           "  --cms               headless: a sound card plays the intro music (sound log)\n"
           "  --printer-status HH LPT1's BIOS status byte (90 ready, 30 not connected, ...)\n"
           "  --write-protect XY  the disks in drives X, Y are write-protected\n"
           "  --free-bytes X=N    drive X has only N bytes free\n"
           "  --write-fault N=CODE after N changes to the disks every write finds the disk\n"
           "                      full (101) or every change write-protected (150)\n"
           "  --help              this text\n"
           "Keys of the window (the program never sees them): Alt+Enter full screen, Ctrl+F4\n"
           "the next disk, Ctrl+F5 a screenshot, F11 the manual, F12 held: ten times as fast.\n";
}

void setWindowBackend(const backend::Backend* b, bool (*start)(const Options&, std::string&)) {
    windowBackend = b;
    windowStart = start;
}

// Runs its steps in a fixed order: backend, text log, drives, current directory, then printer,
// disk limits, seed and screen mode. A failure returns at once with `error` set and leaves the
// earlier steps in effect.
bool start(const Options& o, const std::string& program, std::string& error) {
    // Stored before anything can fail, so options() and exitProgram() see the real options even
    // when the start breaks off.
    current = o;
    catchCloseSignals();
    if (o.headless) {
        if (!o.record.empty()) {
            error = "--record records a session in the window; a headless run has its script";
            return false;
        }
        // Selected before the script, folder and log are handed over; in the window branch the
        // selection waits until the window has started.
        backend::select(&headless::backend);
        if (!o.keys.empty() && !headless::loadScript(o.keys, error)) {
            return false;
        }
        if (!o.shots.empty()) {
            headless::setShotDir(o.shots);
        }
        if (!o.soundlog.empty()) {
            headless::setSoundLog(o.soundlog);
        }
        // --mute wins over --cms. The music output is directed to the headless sound log, not to a
        // device.
        if (o.cms && !o.mute) {
            cms::useVirtualOutput(headless::soundLogLine);
        }
    } else {
        if (windowBackend == nullptr || windowStart == nullptr) {
            error = program + " was built without a window; use --headless";
            return false;
        }
        // The window backend becomes the current one only after its start succeeded.
        if (!windowStart(o, error)) {
            return false;
        }
        backend::select(windowBackend);
    }
    if (!o.textlog.empty()) {
        textlog::open(o.textlog);
    }
    // Without --drive, C: is a folder in the user's data folder, created here on first use. Once
    // any drive is given, this default C: is not mapped.
    if (o.drives.empty()) {
        std::string c = dataHome() + "/C";
        makeDirs(c);
        dosfs::mapDrive('C', {c});
    }
    // All folders of a drive are checked before it is mapped, so a missing second disk is reported
    // now and not when the user changes disks.
    for (const DriveOption& d : o.drives) {
        for (const std::string& dir : d.dirs) {
            struct stat sb {};
            if (::stat(dir.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
                error = "--drive " + std::string(1, d.letter) + ": no folder " + dir;
                return false;
            }
        }
        dosfs::mapDrive(d.letter, d.dirs);
    }
    std::string cwd = o.cwd;
    if (cwd.empty()) {
        // The root of C:, or of the first drive given when there is no C:.
        char first = o.drives.empty() || dosfs::driveMapped('C') ? 'C' : o.drives.front().letter;
        cwd = std::string(1, first) + ":\\";
    }
    // changeDir() is preceded by a change of drive when the path names one, in either case: "c:\X"
    // selects C. A path without a drive letter applies to the drive that is already current.
    if (cwd.size() >= 2 && cwd[1] == ':') {
        if (dosfs::setCurrentDrive(
                static_cast<char>(std::toupper(static_cast<unsigned char>(cwd[0])))) != 0) {
            error = "--cwd: drive " + cwd.substr(0, 2) + " is not mapped";
            return false;
        }
    }
    if (dosfs::changeDir(cwd) != 0) {
        error = "--cwd: no directory " + cwd;
        return false;
    }
    if (o.printer.empty()) {
        std::string spool = dataHome() + "/printer";
        makeDirs(spool);
        printer::setDestination(spool);
    } else {
        printer::setDestination(o.printer);
    }
    // The default -1 means not given, so a status of 0 can still be set.
    if (o.printerStatus >= 0) {
        printer::setStatus(static_cast<uint8_t>(o.printerStatus));
    }
    for (char d : o.writeProtected) {
        dosfs::setWriteProtected(d, true);
    }
    for (const auto& f : o.freeBytes) {
        dosfs::setFreeBytes(f.first, f.second);
    }
    // -1 means no fault. N = 0 is a real setting and must pass this test.
    if (o.writeFaultAfter >= 0) {
        dosfs::setWriteFault(o.writeFaultAfter, o.writeFaultCode);
    }
    if (o.seedSet) {
        pcrandom::fixSeed(o.seed);
    }
    textcon::setMonochrome(o.mono);
    return true;
}

const Options& options() {
    return current;
}

static void (*exitHook)(int code) = nullptr;

void setExitHook(void (*hook)(int code)) {
    exitHook = hook;
}

// Every regular end comes through here, and it can be entered again: the key wait below may itself
// end in closeRequested(), which calls this function a second time.
void exitProgram(int code) {
    // Comes before any state changes, so a harness whose hook throws can start another run with
    // `exiting` still false.
    if (exitHook != nullptr) {
        exitHook(code);
    }
    if (!exiting) {
        // Set before the wait for a key. If the program ends with code 3 and the user then closes
        // the window, the inner call brings code 0, skips this block and still exits with 3.
        exiting = true;
        exitCode = code;
        if (textAfterExit && !current.headless && windowBackend != nullptr) {
            // Drops keys typed ahead, which would otherwise end the wait before the text could be
            // read.
            keyboard::flush();
            keyboard::readKey();  // closing the window ends here too, with the same code
        }
    }
    code = exitCode;
    speaker::noSound();
    backend::current().shutdown();
    printer::shutdown();  // after the window is gone: it may wait for a printer command
    textlog::close();
    std::fflush(stdout);
    std::exit(code);
}

void setCloseHandler(void (*handler)()) {
    closeHandler = handler;
}

// Shared path for the window's close, a key script's `close` and the noted signals. A handler may
// return or end the program itself; if it returns, the exit code is 0.
void closeRequested() {
    // Taken away first: a second close while the handler runs just ends the program.
    void (*handler)() = closeHandler;
    closeHandler = nullptr;
    // While exitProgram() waits for its last key the program is already ending, so the handler is
    // skipped.
    if (handler != nullptr && !exiting) {
        inCloseHandler = true;
        handler();
    }
    exitProgram(0);
}

// The noted signal is never cleared. One that arrives during the save reads as 0 here and shows up
// again as soon as `exiting` is set, for instance to end the final wait for a key.
int closeSignalled() {
    if (inCloseHandler && !exiting) {
        return 0;
    }
    return signalled;
}

std::string closeSignalName(int signal) {
    for (const CloseSignal& s : kCloseSignals) {
        if (s.number == signal) {
            return s.name;
        }
    }
    return "";
}

int closeSignalNumber(const std::string& name) {
    for (const CloseSignal& s : kCloseSignals) {
        if (name == s.name) {
            return s.number;
        }
    }
    return 0;
}

// Goes to standard error and, unlike afterExitText(), does not make the window wait for a key at
// the end.
void diagnostic(const std::string& line) {
    std::string utf8 = cp437::toUtf8(line) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

void afterExitText(const std::string& line) {
    // Never reset: one such line is enough for exitProgram() to hold the window open. A headless
    // run prints the text but does not wait.
    textAfterExit = true;
    std::string utf8 = cp437::toUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string dataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules accept only absolute paths, so a relative or empty value falls through to
    // HOME.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/kurswirbel";
    }
    const char* home = std::getenv("HOME");
    // With HOME=/home/u this gives /home/u/.local/share/kurswirbel. Nothing is created here;
    // start() makes the "C" and "printer" folders below it when it needs them.
    return std::string(home != nullptr ? home : "/tmp") + "/.local/share/kurswirbel";
}

}  // namespace host
