// The exit handler: a fatal error ends the program with a German message.
#include "fatal/fatal.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/textcon.h"

namespace fatal {

namespace {

// CP437: \x81 ü, \x81 ü ... "genügend", "schreibgeschützt".
const char* const kDiskFull = "Nicht gen\x81gend Platz auf Diskette bzw. Festplatte";
const char* const kWriteProtected = "Diskette/Festplatte schreibgesch\x81tzt";
const char* const kUnknown = "Unbekannte Fehlernummer";

// How one fatal end leaves the console.
struct Ending {
    bool closeDriverAlways;  // also when text mode shows already (a failed start leaves it so)
    bool clearScreen;        // full window, cleared, bell before the line
    int exitCode;
};
constexpr Ending kExitHandler = {.closeDriverAlways = false, .clearScreen = true, .exitCode = 0};
constexpr Ending kNoGraphics = {.closeDriverAlways = true, .clearScreen = false, .exitCode = 1};

// The one end of every fatal error: leaves graphics and writes the last line the user sees.
[[noreturn]] void end(const Ending& ending, const std::string& line) {
    if (ending.closeDriverAlways || graph::graphicsActive()) {
        graph::closeGraph();
    }
    if (ending.clearScreen) {
        textcon::window(1, 1, textcon::Columns, textcon::Rows);
        textcon::clrScr();
        textcon::write("\a");
    }
    textcon::writeLn(line);
    host::afterExitText(line);
    host::exitProgram(ending.exitCode);
}

}  // namespace

void exitWithLine(const std::string& line) {
    end(kExitHandler, line);
}

void graphicsFailed(const std::string& line) {
    end(kNoGraphics, line);
}

void ioError(int ioResult) {
    const char* line = kUnknown;
    if (ioResult == 101) {
        line = kDiskFull;
    } else if (ioResult == 150) {
        line = kWriteProtected;
    }
    exitWithLine(line);
}

}  // namespace fatal
