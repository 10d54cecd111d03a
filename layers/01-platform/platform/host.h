// The host side of a program run: platform options, start and end of the platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct DriveOption {
    char letter;
    std::vector<std::string> dirs;
};

struct Options {
    bool headless = false;
    std::string keys;    // key script (headless)
    std::string record;  // window: write the keys typed as a key script
    std::string shots;   // screenshot folder
    std::vector<DriveOption> drives;
    std::string cwd;  // e.g. "C:\WIRBEL"
    bool seedSet = false;
    uint32_t seed = 0;
    std::string printer;  // spool folder, file or "|command"
    std::string textlog;
    std::string soundlog;  // headless: (Hz, ms) events
    bool mono = false;
    bool fullscreen = false;
    int scale = 0;  // 0: choose from the desktop size
    bool mute = false;
    bool cms = false;  // --cms: headless runs get the sound card's music driver (tests)
    bool help = false;
    int printerStatus = -1;      // --printer-status: the BIOS status byte of LPT1
    std::string writeProtected;  // --write-protect: drive letters
    std::vector<std::pair<char, int64_t>> freeBytes;  // --free-bytes X=N
    int64_t writeFaultAfter = -1;                     // --write-fault N=CODE
    int writeFaultCode = 0;
};

// Takes the options starting with "--" out of argv; the rest are the DOS parameters in order.
// Returns false with a message in `error` for an unknown or incomplete option.
bool parseOptions(int argc, char** argv, Options& options, std::vector<std::string>& dosArgs,
                  std::string& error);
std::string helpText(const std::string& program);

// Maps the drives (without --drive: C: is the folder "C" in the user's data folder), sets the
// current drive and directory, opens the logs, selects and starts the backend. Returns false
// with a message when the platform cannot start.
bool start(const Options& options, const std::string& program, std::string& error);
const Options& options();

// Ends the program from anywhere: shuts the backend down and exits with `code`.
[[noreturn]] void exitProgram(int code);
// Harnesses that run the program's code many times in one process (the fuzz targets) end one
// run instead of the process: the hook is called first and must not return (it throws).
void setExitHook(void (*hook)(int code));

// What closing the window does besides ending the program: the round loop installs a handler
// that saves the running game for the length of a game (nullptr removes it).
void setCloseHandler(void (*handler)());
// The user closed the window (or a key script's `close`): runs the close handler once, then
// ends the program with exit code 0.
[[noreturn]] void closeRequested();

// SIGTERM, SIGHUP and SIGINT (a closed terminal, a logout, Ctrl+C) count as closing the window.
// start() installs handlers that only note the signal (one the program was started to ignore
// stays ignored). The backends ask in their waiting calls and then call closeRequested(), as
// for the window's close. While the close handler runs (the game is being saved) a further
// signal is held back, so it cannot cut the save; once the program is ending it counts again.
// Returns the signal noted (0: none).
int closeSignalled();
// The name of a signal that counts as a close ("TERM", "HUP", "INT"; "" for any other), and
// back (0 for an unknown name): key scripts and recordings name them so.
std::string closeSignalName(int signal);
int closeSignalNumber(const std::string& name);

// Console text that a DOS user would still see after the program ended (parameter error, exit
// handler message): also written to the host's standard output, in UTF-8.
void afterExitText(const std::string& cp437Line);

// A diagnostic line for the person running the program (not shown on the PC's screen): written
// to the host's standard error in UTF-8.
void diagnostic(const std::string& cp437Line);

// The user's data folder of the game (XDG data home + "/kurswirbel").
std::string dataHome();

}  // namespace host

namespace backend {
struct Backend;
}

namespace host {

// The window backend registers itself here before start(); without it only --headless runs.
void setWindowBackend(const backend::Backend* backend, bool (*start)(const Options&, std::string&));

}  // namespace host
