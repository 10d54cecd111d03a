// The fatal path: every error the program cannot go on from ends here, with one last line.
// Needs only the platform, so every layer above may end the program through it.
#pragma once

#include <string>

namespace fatal {

// The exit handler: ends the program with the German message of a fatal IO result
// (101 disk full, 150 write-protected, anything else unknown), exit code 0.
[[noreturn]] void ioError(int ioResult);

// The exit handler's end: text mode, cleared screen, bell, `cp437Line`, exit code 0.
[[noreturn]] void exitWithLine(const std::string& cp437Line);

// Graphics that cannot start: leaves graphics, writes `cp437Line` under what the console
// already shows, exit code 1.
[[noreturn]] void graphicsFailed(const std::string& cp437Line);

}  // namespace fatal
