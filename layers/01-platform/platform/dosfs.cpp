// DOS drives and files on host folders: 8.3 names, a current directory per drive, IO result codes.
#include "platform/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"

namespace dosfs {
namespace {

struct Drive {
    bool mapped = false;
    std::vector<std::string> disks;  // host folders (real paths), one per disk
    int inserted = 0;
    std::vector<std::string> cwd;  // DOS names of the current directory below the root
    bool writeProtected = false;
    int64_t freeBytes = -1;  // -1: the host's free space
};

Drive drives[26];
int currentIndex = 2;  // C:
void (*changeHandler)() = nullptr;

void changed() {
    if (changeHandler != nullptr) {
        changeHandler();
    }
}

int driveIndex(char letter) {
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') {
        return -1;
    }
    return c - 'A';
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// DOS upper-cases file names with the country table: a-z and the accented CP437 letters.
uint8_t upperDos(uint8_t c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<uint8_t>(c - 32);
    }
    switch (c) {
        case 0x81:
            return 0x9A;  // ü
        case 0x82:
            return 0x90;  // é
        case 0x84:
            return 0x8E;  // ä
        case 0x86:
            return 0x8F;  // å
        case 0x87:
            return 0x80;  // ç
        case 0x91:
            return 0x92;  // æ
        case 0x94:
            return 0x99;  // ö
        case 0xA4:
            return 0xA5;  // ñ
        default:
            return c;
    }
}

bool forbiddenChar(uint8_t c) {
    return c < 0x20 || (c != 0 && std::strchr("\"*+,/:;<=>?[\\]|", c) != nullptr);
}

std::string trimBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

// One path component in its upper-case 8.3 form, cut as DOS cuts it: name after 8, extension
// after 3 characters; blanks at their ends are padding and drop. False for a name DOS refuses.
bool dosName(const std::string& comp, std::string& out) {
    if (comp.empty() || comp[0] == '.') {
        return false;
    }
    size_t dot = comp.find('.');
    std::string name = comp.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : comp.substr(dot + 1);
    if (ext.find('.') != std::string::npos) {
        return false;
    }
    for (unsigned char c : comp) {
        if (c != '.' && forbiddenChar(c)) {
            return false;
        }
    }
    name = trimBlanks(name.substr(0, std::min<size_t>(name.size(), 8)));
    ext = trimBlanks(ext.substr(0, std::min<size_t>(ext.size(), 3)));
    if (name.empty()) {
        return false;
    }
    out = name;
    if (!ext.empty()) {
        out += "." + ext;
    }
    for (char& c : out) {
        c = static_cast<char>(upperDos(static_cast<uint8_t>(c)));
    }
    return true;
}

// The DOS name under which a host entry is seen: only host names that already are valid 8.3
// names (in any case) are visible; long names, dot files and names outside CP437 are not.
bool hostToDos(const std::string& hostName, std::string& out) {
    std::string cp;
    if (!cp437::fromUtf8(hostName, cp)) {
        return false;
    }
    if (!dosName(cp, out)) {
        return false;
    }
    std::string upper = cp;
    for (char& c : upper) {
        c = static_cast<char>(upperDos(static_cast<uint8_t>(c)));
    }
    return upper == out;
}

struct Entry {
    std::string dos;
    std::string host;
};

// The visible entries of a host folder sorted by DOS name. Of host names that differ only in case
// the first in byte order (upper case first) stands for the DOS name. Returns an IO result.
int listDir(const std::string& hostDir, std::vector<Entry>& entries) {
    entries.clear();
    DIR* dir = ::opendir(hostDir.c_str());
    if (dir == nullptr) {
        return errno == EACCES ? ioAccessDenied : ioPathNotFound;
    }
    while (dirent* de = ::readdir(dir)) {
        std::string name = de->d_name;
        Entry e;
        if (name == "." || name == ".." || !hostToDos(name, e.dos)) {
            continue;
        }
        e.host = name;
        entries.push_back(e);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.dos != b.dos ? a.dos < b.dos : a.host < b.host;
    });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.dos == b.dos; }),
                  entries.end());
    return ioOk;
}

// True when the host path, with every symlink followed, stays inside the drive's folder. A link
// that points nowhere counts as outside: creating through it would write wherever it points.
bool insideRoot(const std::string& root, const std::string& hostPath) {
    char buf[PATH_MAX];
    if (::realpath(hostPath.c_str(), buf) == nullptr) {
        return false;
    }
    std::string real = buf;
    if (root == "/") {
        return true;
    }
    return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                            real[root.size()] == '/');
}

struct Parsed {
    int drive = -1;
    bool explicitDrive = false;
    std::vector<std::string>
        tokens;            // the drive's current directory (if relative), then the path's
    size_t ownTokens = 0;  // how many of the tokens come from the path itself
};

// Splits "X:\A\B" into drive and components. A trailing separator is ignored; an empty component
// in the middle ("A\\B") is an invalid path.
int parsePath(const std::string& path, Parsed& p) {
    size_t pos = 0;
    p.drive = currentIndex;
    if (path.size() >= 2 && path[1] == ':') {
        p.drive = driveIndex(path[0]);
        p.explicitDrive = true;
        pos = 2;
    }
    if (p.drive < 0 || !drives[p.drive].mapped) {
        return ioPathNotFound;
    }
    if (pos < path.size() && isSeparator(path[pos])) {
        ++pos;
    } else {
        p.tokens = drives[p.drive].cwd;
    }
    size_t prefix = p.tokens.size();
    std::string rest = path.substr(pos);
    while (!rest.empty() && isSeparator(rest.back())) {
        rest.pop_back();
    }
    if (!rest.empty()) {
        size_t start = 0;
        while (true) {
            size_t sep = start;
            while (sep < rest.size() && !isSeparator(rest[sep])) {
                ++sep;
            }
            std::string tok = rest.substr(start, sep - start);
            if (tok.empty()) {
                return ioPathNotFound;
            }
            p.tokens.push_back(tok);
            if (sep >= rest.size()) {
                break;
            }
            start = sep + 1;
        }
    }
    p.ownTokens = p.tokens.size() - prefix;
    return ioOk;
}

struct Resolved {
    int drive = -1;
    bool explicitDrive = false;
    std::string host;  // the host path of the whole name (of the parent folder when lastBad)
    bool exists = false;
    bool isDir = false;
    bool special = false;            // a host pipe, socket or device: no DOS file
    bool lastBad = false;            // the last component is no valid DOS name
    std::vector<std::string> parts;  // DOS names from the drive's root
};

const std::string& driveRoot(int d) {
    return drives[d].disks[drives[d].inserted];
}

// Walks the DOS components from the drive's root through the host folders. Returns ioOk (the
// last component may be missing), ioPathNotFound for a missing or invalid directory part, or
// ioAccessDenied for a last component that leads out of the drive's folder.
int walkParts(int drive, const std::vector<std::string>& tokens, Resolved& r) {
    r.drive = drive;
    r.parts.clear();
    r.lastBad = false;
    r.exists = false;
    r.isDir = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& tok = tokens[i];
        bool last = i + 1 == tokens.size();
        if (tok == ".") {
            continue;
        }
        if (tok == "..") {
            if (!r.parts.empty()) {  // at the root ".." stays at the root
                r.parts.pop_back();
            }
            continue;
        }
        std::string name;
        if (!dosName(tok, name)) {
            if (!last) {
                return ioPathNotFound;
            }
            r.lastBad = true;
            break;
        }
        r.parts.push_back(name);
    }
    const std::string& root = driveRoot(drive);
    std::string cur = root;
    std::vector<Entry> entries;
    for (size_t i = 0; i < r.parts.size(); ++i) {
        bool last = i + 1 == r.parts.size() && !r.lastBad;
        int err = listDir(cur, entries);
        if (err != ioOk) {
            return err == ioAccessDenied && last ? ioAccessDenied : ioPathNotFound;
        }
        auto it = std::lower_bound(entries.begin(), entries.end(), r.parts[i],
                                   [](const Entry& e, const std::string& n) { return e.dos < n; });
        if (it == entries.end() || it->dos != r.parts[i]) {
            if (!last) {
                return ioPathNotFound;
            }
            std::string hostName = cp437::toUtf8(r.parts[i]);
            r.host = cur + "/" + hostName;
            return ioOk;
        }
        std::string next = cur + "/" + it->host;
        if (!insideRoot(root, next)) {
            return last ? ioAccessDenied : ioPathNotFound;
        }
        struct stat sb {};
        if (::stat(next.c_str(), &sb) != 0) {
            return last ? ioAccessDenied : ioPathNotFound;
        }
        if (!last && !S_ISDIR(sb.st_mode)) {
            return ioPathNotFound;
        }
        cur = next;
        if (last) {
            r.exists = true;
            r.isDir = S_ISDIR(sb.st_mode);
            r.special = !r.isDir && !S_ISREG(sb.st_mode);
        }
    }
    r.host = cur;
    if (r.parts.empty() && !r.lastBad) {
        r.exists = true;
        r.isDir = true;
    }
    return ioOk;
}

int resolveFull(const std::string& path, Resolved& r) {
    Parsed p;
    int err = parsePath(path, p);
    if (err != ioOk) {
        return err;
    }
    if (p.ownTokens == 0 && path.empty()) {
        r.drive = p.drive;
        r.lastBad = true;  // an empty name names nothing
        r.host = driveRoot(p.drive);
        return ioOk;
    }
    r.explicitDrive = p.explicitDrive;
    return walkParts(p.drive, p.tokens, r);
}

// The scripted disk failure of setWriteFault: the changes seen so far and where it begins.
struct WriteFault {
    int64_t after = -1;
    int code = 0;
    int64_t seen = 0;
};
WriteFault writeFault;

// Counts one change for the scripted failure; true when it fails with `code`.
bool faultStrikes(int code) {
    if (writeFault.after < 0 || writeFault.code != code) {
        return false;
    }
    return ++writeFault.seen > writeFault.after;
}

bool writeProtected(int d) {
    return (d >= 0 && drives[d].writeProtected) || faultStrikes(ioWriteProtected);
}

int fileDrive(const File& f) {
    return driveIndex(f.drive);
}

// Bytes a drive with limited free space gets back or gives away.
void account(int d, int64_t delta) {
    if (d >= 0 && drives[d].freeBytes >= 0) {
        drives[d].freeBytes = std::max<int64_t>(0, drives[d].freeBytes + delta);
    }
}

int64_t hostSize(const std::string& host) {
    struct stat sb {};
    return ::stat(host.c_str(), &sb) == 0 ? static_cast<int64_t>(sb.st_size) : 0;
}

uint32_t packedTime(time_t t) {
    struct tm tm {};
    localtime_r(&t, &tm);
    if (tm.tm_year < 80) {
        return (1u << 5 | 1u) << 16;  // DOS dates start on 1 January 1980
    }
    if (tm.tm_year > 80 + 127) {
        tm.tm_year = 80 + 127;
    }
    uint32_t date =
        static_cast<uint32_t>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    uint32_t time = static_cast<uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    return date << 16 | time;
}

// A search mask in the 11-character directory form: '*' fills its field with '?', '?' matches any
// character including the padding blank. False for a mask no name can match.
bool maskToFcb(const std::string& mask, char fcb[11]) {
    std::memset(fcb, ' ', 11);
    if (mask == "." || mask == "..") {
        std::memcpy(fcb, mask.data(), mask.size());
        return true;
    }
    if (mask.empty() || mask[0] == '.') {
        return false;
    }
    size_t dot = mask.find('.');
    std::string name = mask.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : mask.substr(dot + 1);
    if (ext.find('.') != std::string::npos) {
        return false;
    }
    auto fill = [](const std::string& part, char* field, size_t width) {
        for (size_t i = 0, pos = 0; i < part.size() && pos < width; ++i) {
            uint8_t c = static_cast<uint8_t>(part[i]);
            if (c == '*') {
                while (pos < width) {
                    field[pos++] = '?';
                }
                break;
            }
            if (c != '?' && forbiddenChar(c)) {
                return false;
            }
            field[pos++] = static_cast<char>(upperDos(c));
        }
        return true;
    };
    return fill(name, fcb, 8) && fill(ext, fcb + 8, 3);
}

void nameToFcb(const std::string& name, char fcb[11]) {
    std::memset(fcb, ' ', 11);
    if (name == "." || name == "..") {
        std::memcpy(fcb, name.data(), name.size());
        return;
    }
    size_t dot = name.find('.');
    std::string n = name.substr(0, dot);
    std::string e = dot == std::string::npos ? "" : name.substr(dot + 1);
    std::memcpy(fcb, n.data(), std::min<size_t>(n.size(), 8));
    std::memcpy(fcb + 8, e.data(), std::min<size_t>(e.size(), 3));
}

bool fcbMatch(const char mask[11], const char name[11]) {
    for (int i = 0; i < 11; ++i) {
        if (mask[i] != '?' && mask[i] != name[i]) {
            return false;
        }
    }
    return true;
}

// Attributes of a host entry as DOS shows them; false when it cannot be seen from the drive.
bool entryInfo(const std::string& root, const std::string& hostPath, uint8_t& attr, uint32_t& size,
               uint32_t& time) {
    if (!insideRoot(root, hostPath)) {
        return false;
    }
    struct stat sb {};
    if (::stat(hostPath.c_str(), &sb) != 0) {
        return false;
    }
    if (S_ISDIR(sb.st_mode)) {
        attr = AttrDirectory;
        size = 0;
    } else if (S_ISREG(sb.st_mode)) {
        attr = AttrArchive;
        size = sb.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(sb.st_size);
    } else {
        return false;  // devices, sockets and pipes are no DOS files
    }
    if ((sb.st_mode & S_IWUSR) == 0) {
        attr |= AttrReadOnly;
    }
    time = packedTime(sb.st_mtime);
    return true;
}

}  // namespace

void mapDrive(char letter, const std::vector<std::string>& hostDirs) {
    int d = driveIndex(letter);
    if (d < 0 || hostDirs.empty()) {
        return;
    }
    Drive& drv = drives[d];
    drv.mapped = true;
    drv.disks.clear();
    for (const std::string& dir : hostDirs) {
        char buf[PATH_MAX];
        drv.disks.push_back(::realpath(dir.c_str(), buf) != nullptr ? std::string(buf) : dir);
    }
    drv.inserted = 0;
    drv.cwd.clear();
}

void unmapDrive(char letter) {
    int d = driveIndex(letter);
    if (d >= 0) {
        drives[d] = Drive();
    }
}

void unmapAll() {
    for (Drive& d : drives) {
        d = Drive();
    }
    currentIndex = 2;
}

bool driveMapped(char letter) {
    int d = driveIndex(letter);
    return d >= 0 && drives[d].mapped;
}

int nextDisk(char letter) {
    int d = driveIndex(letter);
    if (d < 0 || !drives[d].mapped) {
        return -1;
    }
    return insertDisk(letter, (drives[d].inserted + 1) % static_cast<int>(drives[d].disks.size()));
}

int insertDisk(char letter, int index) {
    int d = driveIndex(letter);
    if (d < 0 || !drives[d].mapped || index < 0 ||
        index >= static_cast<int>(drives[d].disks.size())) {
        return -1;
    }
    if (index != drives[d].inserted) {
        drives[d].inserted = index;
        drives[d].cwd.clear();  // the new disk need not have the old directory
    }
    return index;
}

char currentDrive() {
    return static_cast<char>('A' + currentIndex);
}

int setCurrentDrive(char letter) {
    int d = driveIndex(letter);
    if (d < 0 || !drives[d].mapped) {
        return ioInvalidDrive;
    }
    currentIndex = d;
    return ioOk;
}

std::string currentDir(char letter) {
    int d = letter == 0 ? currentIndex : driveIndex(letter);
    if (d < 0) {
        return "";
    }
    std::string out = std::string(1, static_cast<char>('A' + d)) + ":";
    if (drives[d].cwd.empty()) {
        return out + "\\";
    }
    for (const std::string& part : drives[d].cwd) {
        out += "\\" + part;
    }
    return out;
}

int changeDir(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':' && !driveMapped(path[0])) {
        return ioInvalidDrive;
    }
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return ioPathNotFound;
    }
    if (r.lastBad || !r.exists || !r.isDir) {
        return ioPathNotFound;
    }
    drives[r.drive].cwd = r.parts;
    if (r.explicitDrive) {
        currentIndex = r.drive;
    }
    return ioOk;
}

int resolve(const std::string& dosPath, std::string& hostPath) {
    Resolved r;
    int err = resolveFull(dosPath, r);
    if (err != ioOk) {
        return err;
    }
    if (r.lastBad) {
        return ioFileNotFound;
    }
    hostPath = r.host;
    return ioOk;
}

int open(File& file, const std::string& path, OpenMode mode) {
    close(file);
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return err;
    }
    if (r.lastBad || !r.exists) {
        return ioFileNotFound;
    }
    if (r.isDir || r.special) {
        return ioAccessDenied;  // reading a host pipe could block the program for good
    }
    if (mode != ReadOnly && writeProtected(r.drive)) {
        return ioWriteProtected;
    }
    int flags = mode == ReadOnly ? O_RDONLY : mode == WriteOnly ? O_WRONLY : O_RDWR;
    int fd = ::open(r.host.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return ioResultFromErrno(errno, false);
    }
    file.handle = fd;
    file.mode = mode;
    file.drive = static_cast<char>('A' + r.drive);
    return ioOk;
}

int create(File& file, const std::string& path) {
    close(file);
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return err;
    }
    if (r.lastBad) {
        return ioPathNotFound;
    }
    if (r.isDir || r.special) {
        return ioAccessDenied;
    }
    if (writeProtected(r.drive)) {
        return ioWriteProtected;
    }
    int64_t oldSize = r.exists ? hostSize(r.host) : 0;
    // A new name is created exclusively and without following links, so that nothing placed there
    // since the lookup can redirect the file out of the drive.
    int flags = O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | (r.exists ? 0 : O_EXCL | O_NOFOLLOW);
    int fd = ::open(r.host.c_str(), flags, 0666);
    if (fd < 0) {
        return errno == EEXIST ? ioAccessDenied : ioResultFromErrno(errno, false);
    }
    account(r.drive, oldSize);
    file.handle = fd;
    file.mode = ReadWrite;
    file.drive = static_cast<char>('A' + r.drive);
    return ioOk;
}

int read(File& file, void* buffer, uint32_t size, uint32_t* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (file.handle < 0) {
        return ioFileNotOpen;
    }
    if (file.mode == WriteOnly) {
        return ioAccessDenied;
    }
    uint32_t total = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    while (total < size) {
        ssize_t n = ::read(file.handle, out + total, size - total);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (done != nullptr) {
                *done = total;
            }
            return errno == EIO ? ioReadError : ioResultFromErrno(errno, false);
        }
        if (n == 0) {
            break;
        }
        total += static_cast<uint32_t>(n);
    }
    if (done != nullptr) {
        *done = total;
        return ioOk;
    }
    return total < size ? ioReadError : ioOk;
}

// What every change to an open file checks first: open, opened for writing, drive not
// write-protected. Returns the drive index in `drive`.
static int checkWritable(const File& file, int& drive) {
    if (file.handle < 0) {
        return ioFileNotOpen;
    }
    if (file.mode == ReadOnly) {
        return ioAccessDenied;
    }
    drive = fileDrive(file);
    return writeProtected(drive) ? ioWriteProtected : ioOk;
}

int write(File& file, const void* buffer, uint32_t size, uint32_t* done) {
    if (done != nullptr) {
        *done = 0;
    }
    int d = -1;
    int check = checkWritable(file, d);
    if (check != ioOk) {
        return check;
    }
    struct stat sb {};
    if (::fstat(file.handle, &sb) != 0) {
        return ioInvalidHandle;
    }
    int64_t oldSize = sb.st_size;
    off_t pos = ::lseek(file.handle, 0, SEEK_CUR);
    uint32_t allowed = size;
    bool full = false;
    if (faultStrikes(ioDiskFull)) {
        allowed = 0;
        full = true;
    }
    if (!full && d >= 0 && drives[d].freeBytes >= 0) {
        int64_t limitEnd = oldSize + drives[d].freeBytes;  // the file may grow to here
        if (pos + static_cast<int64_t>(size) > limitEnd) {
            allowed = limitEnd > pos ? static_cast<uint32_t>(limitEnd - pos) : 0;
            full = true;
        }
    }
    const auto* in = static_cast<const uint8_t*>(buffer);
    uint32_t total = 0;
    int result = ioOk;
    while (total < allowed) {
        ssize_t n = ::write(file.handle, in + total, allowed - total);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result = ioResultFromErrno(errno, false);
            break;
        }
        total += static_cast<uint32_t>(n);
    }
    if (::fstat(file.handle, &sb) == 0) {
        account(d, oldSize - static_cast<int64_t>(sb.st_size));
    }
    if (result == ioDiskFull) {
        full = true;
        result = ioOk;
    }
    if (done != nullptr) {
        *done = total;
        return result;
    }
    if (result != ioOk) {
        return result;
    }
    return full ? ioDiskFull : ioOk;
}

int seek(File& file, uint32_t pos) {
    if (file.handle < 0) {
        return ioFileNotOpen;
    }
    if (::lseek(file.handle, static_cast<off_t>(pos), SEEK_SET) < 0) {
        return ioResultFromErrno(errno, false);
    }
    return ioOk;
}

int position(File& file, uint32_t& pos) {
    if (file.handle < 0) {
        return ioFileNotOpen;
    }
    off_t p = ::lseek(file.handle, 0, SEEK_CUR);
    if (p < 0) {
        return ioResultFromErrno(errno, false);
    }
    pos = static_cast<uint32_t>(p);
    return ioOk;
}

int size(File& file, uint32_t& sz) {
    if (file.handle < 0) {
        return ioFileNotOpen;
    }
    struct stat sb {};
    if (::fstat(file.handle, &sb) != 0) {
        return ioResultFromErrno(errno, false);
    }
    sz = sb.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(sb.st_size);
    return ioOk;
}

int truncate(File& file) {
    int d = -1;
    int check = checkWritable(file, d);
    if (check != ioOk) {
        return check;
    }
    struct stat sb {};
    off_t pos = ::lseek(file.handle, 0, SEEK_CUR);
    if (pos < 0 || ::fstat(file.handle, &sb) != 0) {
        return ioInvalidHandle;
    }
    if (::ftruncate(file.handle, pos) != 0) {
        return ioResultFromErrno(errno, false);
    }
    if (sb.st_size > pos) {
        account(d, sb.st_size - pos);
    }
    return ioOk;
}

int close(File& file) {
    if (file.handle >= 0) {
        ::close(file.handle);
        file.handle = -1;
        if (file.mode != ReadOnly) {
            changed();
        }
    }
    return ioOk;
}

int readAll(const std::string& path, std::vector<uint8_t>& bytes, uint32_t limit) {
    bytes.clear();
    File f;
    int err = open(f, path, ReadOnly);
    if (err != ioOk) {
        return err;
    }
    uint32_t sz = 0;
    err = size(f, sz);
    if (err == ioOk) {
        bytes.resize(std::min(sz, limit));
        uint32_t done = 0;
        err = read(f, bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
        // A file that shrank meanwhile gives what it still holds.
        bytes.resize(done);
    }
    close(f);
    return err;
}

int writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    File f;
    int err = create(f, path);
    if (err != ioOk) {
        return err;
    }
    err = write(f, bytes.data(), static_cast<uint32_t>(bytes.size()));
    close(f);
    return err;
}

// Puts a file's bytes on the disk itself, so that a power cut after the rename that follows
// finds them there. A file system that cannot flush has nothing to wait for.
// In the browser the files live in memory until the page stores the drive after the change; a
// sync there would only yield to the browser in the middle of a save, so both flushes are empty.
static int flushToDisk(int handle) {
#ifndef __EMSCRIPTEN__
    if (::fsync(handle) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
        return ioResultFromErrno(errno, false);
    }
#else
    (void)handle;
#endif
    return ioOk;
}

// Puts the entries of the folder holding host path `host` on the disk (a rename, a new file or
// folder in it). Nothing can be undone if this fails, so its result is not asked for.
static void flushFolderOf(const std::string& host) {
#ifndef __EMSCRIPTEN__
    size_t slash = host.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)host;
#endif
}

// The scratch name of replaceFile: the same folder, the file's stem and the extension $$$.
static std::string scratchName(const std::string& path) {
    size_t cut = path.find_last_of("\\/:");
    size_t start = cut == std::string::npos ? 0 : cut + 1;
    size_t dot = path.find('.', start);
    return path.substr(0, dot == std::string::npos ? path.size() : dot) + ".$$$";
}

// Copies what `from` holds from byte `pos` on to the end of `to`.
static int copyTail(const std::string& from, uint32_t pos, File& to) {
    File old;
    int err = open(old, from, ReadOnly);
    if (err == ioOk) {
        err = seek(old, pos);
    }
    std::vector<uint8_t> block(maxBlock);
    while (err == ioOk) {
        uint32_t got = 0;
        err = read(old, block.data(), maxBlock, &got);
        if (err != ioOk || got == 0) {
            break;
        }
        err = write(to, block.data(), got);
    }
    close(old);
    return err;
}

int beginReplace(Replacement& rep, const std::string& path) {
    rep = Replacement{};
    Resolved target;
    int err = resolveFull(path, target);
    if (err != ioOk) {
        return err;
    }
    if (target.lastBad || target.parts.empty()) {
        return ioPathNotFound;
    }
    if (target.isDir || target.special) {
        return ioAccessDenied;
    }
    if (writeProtected(target.drive)) {
        return ioWriteProtected;
    }
    rep.path = path;
    rep.scratch = scratchName(path);
    err = create(rep.file, rep.scratch);
    if (err != ioOk) {
        return err;
    }
    // Both host names are settled now, so that putting the file in place is a single rename.
    Resolved temp;
    err = resolveFull(rep.scratch, temp);
    if (err == ioOk && (!temp.exists || temp.isDir || temp.special)) {
        err = ioAccessDenied;
    }
    if (err != ioOk) {
        close(rep.file);
        return err;
    }
    rep.scratchHost = temp.host;
    rep.targetHost = target.host;
    rep.drive = target.drive;
    rep.oldSize = target.exists ? hostSize(target.host) : 0;
    return ioOk;
}

int finishReplace(Replacement& rep, int err) {
    if (err == ioOk && rep.file.handle >= 0) {
        err = flushToDisk(rep.file.handle);
    }
    int closeErr = close(rep.file);
    if (err == ioOk) {
        err = closeErr;
    }
    if (err == ioOk && ::rename(rep.scratchHost.c_str(), rep.targetHost.c_str()) != 0) {
        err = ioResultFromErrno(errno, false);
    }
    if (err != ioOk) {
        // The scratch file is this replacement's own: it goes even when the disk has just
        // refused further changes, so that a failed write leaves nothing behind.
        if (!rep.scratchHost.empty()) {
            account(rep.drive, hostSize(rep.scratchHost));
            ::unlink(rep.scratchHost.c_str());
        }
        return err;
    }
    flushFolderOf(rep.targetHost);
    account(rep.drive, rep.oldSize);
    changed();
    return ioOk;
}

int adoptScratch(const std::string& path) {
    Resolved scratch;
    Resolved target;
    int err = resolveFull(scratchName(path), scratch);
    if (err != ioOk || !scratch.exists || scratch.isDir || scratch.special) {
        return ioOk;
    }
    err = resolveFull(path, target);
    if (err != ioOk) {
        return err;
    }
    if (target.lastBad || target.isDir || target.special || target.drive != scratch.drive) {
        return ioAccessDenied;
    }
    if (writeProtected(target.drive)) {
        return ioWriteProtected;
    }
    int64_t oldSize = target.exists ? hostSize(target.host) : 0;
    if (::rename(scratch.host.c_str(), target.host.c_str()) != 0) {
        return ioResultFromErrno(errno, false);
    }
    flushFolderOf(target.host);
    account(target.drive, oldSize);
    changed();
    return ioOk;
}

int prepareReplace(Replacement& rep, const std::string& path, const std::vector<uint8_t>& bytes,
                   bool keepTail) {
    int err = beginReplace(rep, path);
    if (err != ioOk) {
        return err;
    }
    uint32_t oldSize = 0;
    bool hadFile = fileSize(path, oldSize) == ioOk;
    err = write(rep.file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (err == ioOk && keepTail && hadFile && oldSize > bytes.size()) {
        err = copyTail(path, static_cast<uint32_t>(bytes.size()), rep.file);
    }
    if (err == ioOk) {
        err = flushToDisk(rep.file.handle);
    }
    int closeErr = close(rep.file);  // what is left for finishReplace is the rename alone
    if (err == ioOk) {
        err = closeErr;
    }
    if (err != ioOk) {
        finishReplace(rep, err);
    }
    return err;
}

int replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, bool keepTail) {
    Replacement rep;
    int err = prepareReplace(rep, path, bytes, keepTail);
    return err != ioOk ? err : finishReplace(rep, ioOk);
}

int fileSize(const std::string& path, uint32_t& sz) {
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return err;
    }
    if (r.lastBad || !r.exists || r.isDir || r.special) {
        return ioFileNotFound;
    }
    int64_t s = hostSize(r.host);
    sz = s > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(s);
    return ioOk;
}

bool exists(const std::string& path) {
    Resolved r;
    return resolveFull(path, r) == ioOk && !r.lastBad && r.exists && !r.isDir && !r.special;
}

bool dirExists(const std::string& path) {
    Resolved r;
    return resolveFull(path, r) == ioOk && !r.lastBad && r.exists && r.isDir;
}

int erase(const std::string& path) {
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return err;
    }
    if (r.lastBad || !r.exists) {
        return ioFileNotFound;
    }
    if (r.isDir) {
        return ioAccessDenied;
    }
    if (writeProtected(r.drive)) {
        return ioWriteProtected;
    }
    struct stat sb {};
    if (::stat(r.host.c_str(), &sb) == 0 && (sb.st_mode & S_IWUSR) == 0) {
        return ioAccessDenied;  // DOS keeps read-only files
    }
    if (::unlink(r.host.c_str()) != 0) {
        return ioResultFromErrno(errno, false);
    }
    account(r.drive, sb.st_size);
    changed();
    return ioOk;
}

int rename(const std::string& from, const std::string& to) {
    Resolved a;
    Resolved b;
    int err = resolveFull(from, a);
    if (err != ioOk) {
        return err;
    }
    if (a.lastBad || !a.exists || a.parts.empty()) {
        return ioFileNotFound;
    }
    err = resolveFull(to, b);
    if (err != ioOk) {
        return err;
    }
    if (a.drive != b.drive) {
        return ioNotSameDrive;
    }
    if (b.lastBad || b.parts.empty()) {
        return ioPathNotFound;
    }
    if (b.exists) {
        return b.host == a.host ? ioOk : ioAccessDenied;
    }
    if (writeProtected(a.drive)) {
        return ioWriteProtected;
    }
    if (::rename(a.host.c_str(), b.host.c_str()) != 0) {
        return errno == EINVAL ? ioAccessDenied : ioResultFromErrno(errno, false);
    }
    changed();
    return ioOk;
}

int makeDir(const std::string& path) {
    // "C:\AKTIEN\" is refused as DOS refuses it: the directory could never be named that way.
    size_t rootLen = path.size() >= 2 && path[1] == ':' ? 3 : 1;
    if (path.size() > rootLen && isSeparator(path.back())) {
        return ioPathNotFound;
    }
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return err == ioAccessDenied ? ioAccessDenied : ioPathNotFound;
    }
    if (r.lastBad) {
        return ioPathNotFound;
    }
    if (r.exists) {
        return ioAccessDenied;
    }
    if (writeProtected(r.drive)) {
        return ioWriteProtected;
    }
    if (::mkdir(r.host.c_str(), 0777) != 0) {
        return errno == EEXIST ? ioAccessDenied : ioResultFromErrno(errno, true);
    }
    flushFolderOf(r.host);  // a new depot's folder survives with the files put into it
    changed();
    return ioOk;
}

void flushFolder(const std::string& path) {
    Resolved r;
    if (resolveFull(path, r) == ioOk && !r.host.empty()) {
        flushFolderOf(r.host);
    }
}

int removeDir(const std::string& path) {
    Resolved r;
    int err = resolveFull(path, r);
    if (err != ioOk) {
        return ioPathNotFound;
    }
    if (r.lastBad || !r.exists || !r.isDir) {
        return ioPathNotFound;
    }
    if (r.parts.empty() || r.parts == drives[r.drive].cwd) {
        return ioCurrentDir;
    }
    if (writeProtected(r.drive)) {
        return ioWriteProtected;
    }
    if (::rmdir(r.host.c_str()) != 0) {
        return errno == ENOTEMPTY || errno == EEXIST ? ioAccessDenied
                                                     : ioResultFromErrno(errno, true);
    }
    changed();
    return ioOk;
}

int64_t diskFree(char letter) {
    int d = letter == 0 ? currentIndex : driveIndex(letter);
    if (d < 0 || !drives[d].mapped) {
        return -1;
    }
    if (drives[d].freeBytes >= 0) {
        return drives[d].freeBytes;
    }
    struct statvfs vfs {};
    if (::statvfs(driveRoot(d).c_str(), &vfs) != 0) {
        return -1;
    }
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

namespace {

// Fills the record with the next pending entry that still exists; ioNoMoreFiles at the end.
int takeNext(SearchRec& rec) {
    while (!rec.pending.empty()) {
        std::string host = rec.pending.back();
        rec.pending.pop_back();
        std::string hostPath = host == "."    ? rec.hostDir
                               : host == ".." ? rec.hostDir + "/.."
                                              : rec.hostDir + "/" + host;
        uint8_t attr = 0;
        uint32_t sz = 0;
        uint32_t time = 0;
        std::string name = host;
        if (host != "." && host != ".." && !hostToDos(host, name)) {
            continue;
        }
        if (host == "..") {
            struct stat sb {};
            if (::stat(hostPath.c_str(), &sb) != 0) {
                continue;
            }
            attr = AttrDirectory;
            time = packedTime(sb.st_mtime);
        } else if (!entryInfo(rec.hostRoot, hostPath, attr, sz, time)) {
            continue;
        }
        rec.name = name;
        rec.attr = attr;
        rec.size = sz;
        rec.time = time;
        return ioOk;
    }
    rec.name.clear();
    return ioNoMoreFiles;
}

}  // namespace

int findFirst(const std::string& pattern, uint8_t attr, SearchRec& rec) {
    rec.pending.clear();
    rec.hostDir.clear();
    rec.name.clear();
    rec.searchAttr = attr;
    Parsed p;
    int err = parsePath(pattern, p);
    if (err != ioOk) {
        return err;
    }
    if (p.ownTokens == 0 || attr == AttrVolume) {
        return ioNoMoreFiles;  // our disks have no volume label
    }
    std::string mask = p.tokens.back();
    p.tokens.pop_back();
    Resolved dir;
    err = walkParts(p.drive, p.tokens, dir);
    if (err != ioOk || dir.lastBad || !dir.exists || !dir.isDir) {
        return ioPathNotFound;
    }
    char fcb[11];
    if (!maskToFcb(mask, fcb)) {
        return ioFileNotFound;
    }
    std::vector<Entry> entries;
    if (listDir(dir.host, entries) != ioOk) {
        return ioPathNotFound;
    }
    rec.hostRoot = driveRoot(p.drive);
    if (!dir.parts.empty()) {
        entries.insert(entries.begin(), {Entry{"..", ".."}});
        entries.insert(entries.begin(), {Entry{".", "."}});
    }
    const std::string& root = driveRoot(p.drive);
    for (const Entry& e : entries) {
        char name[11];
        nameToFcb(e.dos, name);
        if (!fcbMatch(fcb, name)) {
            continue;
        }
        uint8_t a = AttrDirectory;
        uint32_t sz = 0;
        uint32_t time = 0;
        if (e.host != "." && e.host != ".." &&
            !entryInfo(root, dir.host + "/" + e.host, a, sz, time)) {
            continue;
        }
        // Normal files always match; hidden, system and directory entries only when asked for.
        uint8_t special = a & (AttrHidden | AttrSystem | AttrDirectory);
        if ((special & ~attr) != 0) {
            continue;
        }
        rec.pending.push_back(e.host);
    }
    std::reverse(rec.pending.begin(), rec.pending.end());
    rec.hostDir = dir.host;
    return takeNext(rec);
}

int findNext(SearchRec& rec) {
    return takeNext(rec);
}

void setWriteProtected(char letter, bool on) {
    int d = driveIndex(letter);
    if (d >= 0) {
        drives[d].writeProtected = on;
    }
}

void setFreeBytes(char letter, int64_t bytes) {
    int d = driveIndex(letter);
    if (d >= 0) {
        drives[d].freeBytes = bytes < 0 ? -1 : bytes;
    }
}

void setWriteFault(int64_t changes, int ioResult) {
    writeFault = WriteFault{changes, ioResult, 0};
}

void resetFaults() {
    for (Drive& d : drives) {
        d.writeProtected = false;
        d.freeBytes = -1;
    }
    writeFault = WriteFault{};
}

void setChangeHandler(void (*handler)()) {
    changeHandler = handler;
}

int ioResultFromErrno(int err, bool pathPart) {
    switch (err) {
        case 0:
            return ioOk;
        case ENOENT:
            return pathPart ? ioPathNotFound : ioFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ioPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
            return ioAccessDenied;
        case EMFILE:
        case ENFILE:
            return ioTooManyFiles;
        case EBADF:
            return ioInvalidHandle;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ioDiskFull;
        case EROFS:
            return ioWriteProtected;
        case EIO:
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return ioDriveNotReady;
        default:
            return ioAccessDenied;
    }
}

}  // namespace dosfs
