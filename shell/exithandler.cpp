// The exit handler: a fatal file error ends the program with a German message.
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/textcon.h"
#include "shell/internal.h"
#include "shell/shell.h"

namespace shell {

namespace {

// CP437: \x81 ü, \x81 ü ... "genügend", "schreibgeschützt".
const char* const kDiskFull = "Nicht gen\x81gend Platz auf Diskette bzw. Festplatte";
const char* const kWriteProtected = "Diskette/Festplatte schreibgesch\x81tzt";
const char* const kUnknown = "Unbekannte Fehlernummer";

}  // namespace

// Leaves graphics, clears the screen, sounds the bell and writes the last line the user sees.
void exitWithLine(const std::string& line) {
    if (graph::graphicsActive()) {
        graph::closeGraph();
    }
    textcon::window(1, 1, textcon::Columns, textcon::Rows);
    textcon::clrScr();
    textcon::write("\a");
    textcon::writeLn(line);
    host::afterExitText(line);
    host::exitProgram(0);
}

void fatalIoError(int ioResult) {
    const char* line = kUnknown;
    if (ioResult == 101) {
        line = kDiskFull;
    } else if (ioResult == 150) {
        line = kWriteProtected;
    }
    exitWithLine(line);
}

}  // namespace shell
