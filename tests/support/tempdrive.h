// A fresh temporary host folder mapped as a DOS drive for the length of one test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tempdrive {

// Creates one host folder per disk under the temporary directory, maps them as `letter` (the
// first disk inserted) and, with `makeCurrent`, makes the drive current at its root. The
// destructor unmaps the drive (with its faults) and removes the folders.
struct TempDrive {
    explicit TempDrive(char letter = 'C', bool makeCurrent = true, int disks = 1);
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    // Host path of a file or folder below the root of a disk ("" for the root itself).
    std::string host(const std::string& rel, int disk = 0) const;
    // Byte-exact host file access; writing creates the parent folders.
    void writeFile(const std::string& rel, const std::string& bytes, int disk = 0) const;
    void writeBytes(const std::string& rel, const std::vector<uint8_t>& bytes, int disk = 0) const;
    std::string readFile(const std::string& rel, int disk = 0) const;  // "" when missing
    std::vector<uint8_t> readBytes(const std::string& rel, int disk = 0) const;
    bool hostExists(const std::string& rel, int disk = 0) const;
    void makeHostDir(const std::string& rel, int disk = 0) const;
    // The host names in a folder, sorted.
    std::vector<std::string> list(const std::string& rel = "", int disk = 0) const;

    char letter;
    std::string root;                // the first disk's folder
    std::vector<std::string> roots;  // every disk's folder
};

// A fresh empty host folder that is no drive (for printer spools and the like), removed by
// the destructor.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

}  // namespace tempdrive
