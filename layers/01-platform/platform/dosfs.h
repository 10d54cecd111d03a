// DOS drives and files on host folders: 8.3 names, a current directory per drive, IO result codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dosfs {

// IO result codes as the programs test them.
enum IoResult : int {
    ioOk = 0,
    ioFileNotFound = 2,
    ioPathNotFound = 3,
    ioTooManyFiles = 4,
    ioAccessDenied = 5,
    ioInvalidHandle = 6,
    ioInvalidDrive = 15,
    ioCurrentDir = 16,    // removing a drive's current directory (or the root)
    ioNotSameDrive = 17,  // rename across drives
    ioNoMoreFiles = 18,
    ioReadError = 100,  // read past the end / short block read
    ioDiskFull = 101,   // disk write error: disk full
    ioFileNotOpen = 103,
    ioWriteProtected = 150,
    ioDriveNotReady = 152,
};

// Drives. Each drive letter maps to one or more host folders (disks); the first one is inserted.
// No DOS path can leave the host folder of its drive.
void mapDrive(char letter, const std::vector<std::string>& hostDirs);
void unmapDrive(char letter);  // tests: the drive and its faults are forgotten
void unmapAll();               // also clears the faults; the current drive becomes C:
bool driveMapped(char letter);
// Puts the next disk of the drive in (wraps around). Returns the index of the disk now inserted.
int nextDisk(char letter);
int insertDisk(char letter, int index);
char currentDrive();
int setCurrentDrive(char letter);
// Current directory of a drive as DOS shows it, e.g. "C:\WIRBEL" (letter 0: the current drive).
std::string currentDir(char letter = 0);
// Sets the current directory of the path's drive; a path with a drive letter also makes that
// drive current (as ChDir does). 3 for a missing directory, 15 for an unmapped drive.
int changeDir(const std::string& path);

// Resolves a DOS path ("C:MENU.EGA", "\WIRBEL\KW.BAT", "..\X") to a host path. The name is matched
// without regard to case; a missing last component gets the upper-case 8.3 form of its name.
// Name rules of every call: "\" or "/" separate, "." and ".." are followed ("..\" at the root
// stays there), each component is cut to 8 + 3 characters as DOS cuts it. A component with a
// control character, one of "*+,/:;<=>?[\]| or a leading dot is invalid: 3 in a directory part;
// as the last name 2 (3 for create, makeDir and the new name of rename).
int resolve(const std::string& dosPath, std::string& hostPath);

// Files. Modes as the program's file mode: read only, write only, read/write.
enum OpenMode { ReadOnly = 0, WriteOnly = 1, ReadWrite = 2 };
struct File {
    int handle = -1;
    OpenMode mode = ReadOnly;
    char drive = 0;
};
int open(File& file, const std::string& path, OpenMode mode);  // existing file (Reset)
int create(File& file, const std::string& path);               // new or emptied file (Rewrite)
// Reads up to `size` bytes; done gets the bytes read. Without `done`, a short read is ioReadError.
int read(File& file, void* buffer, uint32_t size, uint32_t* done = nullptr);
// Writes all bytes; on a full disk as many as fit, then ioDiskFull. With `done` (the block write
// with a result count) a full disk is no error: done tells how many bytes went to the disk.
int write(File& file, const void* buffer, uint32_t size, uint32_t* done = nullptr);
int seek(File& file, uint32_t position);
int position(File& file, uint32_t& position);
int size(File& file, uint32_t& size);
int truncate(File& file);  // cuts the file at the current position
int close(File& file);

// The largest block one read of the program takes (a 16-bit byte count).
constexpr uint32_t maxBlock = 0xFFFF;

// Whole-file helpers for the common "look up size, read in one block" pattern. readAll reads
// at most `limit` bytes from the start of the file; memory follows what is read, never the
// size a directory entry claims.
int readAll(const std::string& path, std::vector<uint8_t>& bytes, uint32_t limit = maxBlock);
int writeAll(const std::string& path, const std::vector<uint8_t>& bytes);
// Writes `bytes` as the new content of `path` so that the file on disk is always either the
// old one or the new one: the bytes go to a file NAME.$$$ beside it, which takes the file's
// place only when complete (a failed write removes it and leaves the old file untouched).
// The scratch file is flushed to the disk before the rename and the folder after it, so that
// even a power cut leaves the old or the new file, never an empty one.
// With keepTail, whatever the old file held beyond the new bytes stays behind them, as
// writing over the start of an open file would leave it.
int replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, bool keepTail);
// The same in steps, for contents written piece by piece: beginReplace opens the scratch file
// NAME.$$$ of `path` as rep.file (on failure nothing is left); after the writes, finishReplace
// closes it and puts it in the place of `path` in one step, or, when `err` (the writes'
// result) or the move fails, removes it and leaves the old file as it was.
struct Replacement {
    File file;
    std::string path;
    std::string scratch;
    // Settled by beginReplace: the host names, the drive and the old file's size.
    std::string scratchHost;
    std::string targetHost;
    int drive = -1;
    int64_t oldSize = 0;
};
int beginReplace(Replacement& rep, const std::string& path);
int finishReplace(Replacement& rep, int err);
// replaceFile up to the last step: the scratch file holds the new content (on failure it is
// gone already); finishReplace(rep, ioOk) puts it in place, finishReplace(rep, err) drops it.
// Several files prepared first and put in place together change all or none on a full disk.
int prepareReplace(Replacement& rep, const std::string& path, const std::vector<uint8_t>& bytes,
                   bool keepTail);

// Puts a scratch file NAME.$$$ that an interrupted replacement left complete into the place of
// `path` (a save that was cut off between its renames is finished this way). ioOk, also when
// there is no scratch file; otherwise the IO result of the move.
int adoptScratch(const std::string& path);

int fileSize(const std::string& path, uint32_t& size);  // from the directory entry
bool exists(const std::string& path);     // an existing file (a directory does not count)
bool dirExists(const std::string& path);  // an existing directory (the root included)
int erase(const std::string& path);
int rename(const std::string& from, const std::string& to);
int makeDir(const std::string& path);  // the new folder's entry is flushed to the disk
// Flushes the entries of the folder holding `path` to the disk (a file just created or erased
// there); the replacements above and makeDir do it themselves.
void flushFolder(const std::string& path);
int removeDir(const std::string& path);
int64_t diskFree(char letter);

// Directory search. Attribute bits as DOS: 01h read-only, 02h hidden, 04h system, 08h volume,
// 10h directory, 20h archive. Normal files always match; hidden, system and directory entries only
// when their bit is in the search attribute.
enum Attr : uint8_t {
    AttrReadOnly = 0x01,
    AttrHidden = 0x02,
    AttrSystem = 0x04,
    AttrVolume = 0x08,
    AttrDirectory = 0x10,
    AttrArchive = 0x20,
    AttrAnyFile = 0x3F
};
struct SearchRec {
    std::string name;  // 8.3 name in upper case, e.g. "AKTIEN.DPT"
    uint8_t attr = 0;
    uint32_t size = 0;
    uint32_t time = 0;  // packed DOS date and time
    // search state
    std::vector<std::string> pending;
    std::string hostDir;
    std::string hostRoot;
    uint8_t searchAttr = 0;
};
// Entries come sorted by their 8.3 name ("." and ".." first, in subdirectories, for directory
// searches only); host names that are no 8.3 names are not seen. The disks have no volume label.
// findFirst answers ioOk, 2 (a mask with characters no name may hold), 3 (no such directory) or
// 18 (nothing matches); findNext ioOk or 18.
int findFirst(const std::string& pattern, uint8_t attr, SearchRec& rec);
int findNext(SearchRec& rec);

// Fault injection for tests and the platform options: a write-protected drive answers 150 on every
// change; a drive with limited free bytes answers 101 when a write does not fit.
void setWriteProtected(char letter, bool on);
void setFreeBytes(char letter, int64_t bytes);  // -1: the host's free space
// From the change after the first `changes` ones on (every opening for writing, creation, write,
// erase, rename, directory change of any drive counts), the disks fail: ioDiskFull makes every
// later write find the disk full, ioWriteProtected every later change find it write-protected.
// A negative count switches the fault off. Tests and --write-fault.
void setWriteFault(int64_t changes, int ioResult);
void resetFaults();

// Called after every completed change of a disk's files (a written file closed, a replacement
// put in place, an erase, rename or directory change), so that a backend that keeps a drive
// elsewhere (the browser's IndexedDB) can store it then. nullptr: none.
void setChangeHandler(void (*handler)());

// The IO result code of a host errno (2, 3, 5, 101, 150, ...).
int ioResultFromErrno(int err, bool pathPart);

}  // namespace dosfs
