// Shared between the files of the launcher: its settings and the programs it starts.
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct Settings {
    std::vector<std::string> disks;           // host folders of disk1, disk2, disk3
    std::string driveA, driveB, driveC;       // --drive values "A=DIR[,DIR2]" for the programs
    std::vector<std::string> passThrough;     // platform options for INSTALL and RUN
    std::vector<std::string> runOnlyOptions;  // options that belong to RUN only (--keys ...)
    std::string installKeys;                  // --install-keys: INSTALL's key script
    bool install = false;                     // --install: run the real INSTALL first
};

extern Settings settings;

// The host folder of the launcher's program file.
std::string programFolder();

// True when both DOS files can be read whole and hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b);

// The host file of the launcher's own RUN or INSTALL, "" when there is none: installed in
// PREFIX/libexec/kurswirbel for PREFIX/bin/kurswirbel, or beside the launcher in a build tree.
// A program file on a drive is data and never runs: where DOS would start it, this one starts.
std::string ownProgram(const std::string& name);

// SIGTERM, SIGHUP and SIGINT to the launcher go on to the program it runs (which saves and ends
// as on a closed window) while the launcher waits for it; after one, no further program starts.
// A signal the launcher was started to ignore stays ignored, for its programs too.
void passOnCloseSignals();

// Starts the launcher's own program with the launcher's drives, the current DOS directory as
// --cwd, the platform options and the DOS parameters, and waits for it; returns its exit code
// (127 when it cannot be started, 128 + the signal when a close signal came before it).
int startProgram(const std::string& hostPath, const std::vector<std::string>& platformArgs,
                 const std::vector<std::string>& dosArgs);

// Runs a batch file of the DOS drives (the current directory stays where the batch leaves
// it). Returns the exit code of the last program it started (0 when none).
int runBatch(const std::string& dosPath);

}  // namespace launcher
