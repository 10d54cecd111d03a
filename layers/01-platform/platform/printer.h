// LPT1: a byte sink with the BIOS printer status, spooled to a file per job or piped to a command.
#pragma once

#include <cstdint>
#include <string>

namespace printer {

constexpr uint8_t StatusReady = 0x90;     // not busy, selected
constexpr uint8_t StatusSelected = 0x10;  // selected, busy: it takes the byte when done

// Whether a program may print at this status: ready, or selected while still busy.
inline bool isReady(uint8_t status) {
    return status == StatusReady || status == StatusSelected;
}

// Where printed bytes go: a folder gets one file per job (LPT1-0001.PRN, ...) and its readable
// copy (LPT1-0001.txt: UTF-8, host line ends, a form feed alone on a line per page break); a
// path ending in
// ".prn" or naming an existing file collects everything in that file; "|command" pipes each job.
void setDestination(const std::string& destination);
uint8_t status();
void setStatus(uint8_t status);  // tests and --printer-status
// Prints one byte; returns the status after printing (the byte is dropped unless ready).
uint8_t printByte(uint8_t byte);
uint8_t printText(const std::string& cp437);
// Ends the current job: the spool file is closed, or the command's input, and the command is
// waited for (a signal that ends the program stops the wait).
void endJob();
// The end of the program (any path): ends the job; a command still running gets a few seconds
// to finish, then it and whatever it started are terminated, so none outlives the program.
void shutdown();
// The name of the spool file of the last job (tests).
std::string lastJobFile();

}  // namespace printer
