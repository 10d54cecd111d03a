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

// Starts a program of the C: drive (or A:) with the launcher's drives, the current DOS
// directory as --cwd, the platform options and the DOS parameters; returns its exit code
// (127 when it cannot be started).
int startProgram(const std::string& hostPath, const std::vector<std::string>& platformArgs,
                 const std::vector<std::string>& dosArgs);

// Runs a batch file of the DOS drives (the current directory stays where the batch leaves
// it). Returns the exit code of the last program it started (0 when none).
int runBatch(const std::string& dosPath);

}  // namespace launcher
