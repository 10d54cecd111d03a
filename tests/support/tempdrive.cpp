// A fresh temporary host folder mapped as a DOS drive for the length of one test.
#include "tests/support/tempdrive.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dosfs.h"

namespace fs = std::filesystem;

namespace tempdrive {
namespace {

// A TMPDIR that is not an absolute path is ignored in favour of /tmp. Failure ends the whole test
// program, as no test could go on without its folder.
std::string makeTempFolder(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in
    // a zero byte.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) {
        std::fprintf(stderr, "tempdrive: cannot create %s\n", tmpl.c_str());
        std::abort();
    }
    // Resolves symbolic links, so the stored path is the real one even when the temporary
    // directory is itself a link.
    return fs::canonical(buf.data()).string();
}

// Tests may leave read-only files and folders behind; make everything removable first.
void removeTree(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return;
    }
    // Each folder gets its permissions before increment() descends into it, so one without read
    // permission can still be entered. Errors go to ec because this runs in destructors, where an
    // exception would end the program.
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // fs::permissions follows links, so changing a link would alter its target, possibly
        // outside this tree.
        if (!it->is_symlink()) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

}  // namespace

TempDrive::TempDrive(char driveLetter, bool makeCurrent, int disks) : letter(driveLetter) {
    // A count of 0 or less still gives one folder, so roots[0] below exists.
    for (int i = 0; i < std::max(1, disks); ++i) {
        roots.push_back(makeTempFolder("kwdrive"));
    }
    root = roots[0];
    dosfs::mapDrive(letter, roots);
    if (makeCurrent) {
        dosfs::setCurrentDrive(letter);
    }
}

TempDrive::~TempDrive() {
    // The drive is unmapped first, so it does not point to folders that are already gone.
    dosfs::unmapDrive(letter);
    for (const std::string& r : roots) {
        removeTree(r);
    }
}

std::string TempDrive::host(const std::string& rel, int disk) const {
    // at() throws for a disk number the drive does not have. The root comes back without a
    // trailing slash.
    return rel.empty() ? roots.at(disk) : roots.at(disk) + "/" + rel;
}

void TempDrive::writeFile(const std::string& rel, const std::string& bytes, int disk) const {
    fs::path p = host(rel, disk);
    fs::create_directories(p.parent_path());
    // An existing file is replaced, not appended to.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDrive::writeBytes(const std::string& rel, const std::vector<uint8_t>& bytes,
                           int disk) const {
    writeFile(rel, std::string(bytes.begin(), bytes.end()), disk);
}

std::string TempDrive::readFile(const std::string& rel, int disk) const {
    // A missing file and an empty one both give ""; hostExists tells them apart.
    std::ifstream in(host(rel, disk), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> TempDrive::readBytes(const std::string& rel, int disk) const {
    std::string s = readFile(rel, disk);
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool TempDrive::hostExists(const std::string& rel, int disk) const {
    std::error_code ec;
    // The status of the link itself is asked for, so a link whose target is missing still counts
    // as existing.
    return fs::exists(fs::symlink_status(host(rel, disk), ec));
}

void TempDrive::makeHostDir(const std::string& rel, int disk) const {
    fs::create_directories(host(rel, disk));
}

std::vector<std::string> TempDrive::list(const std::string& rel, int disk) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list instead of an exception. The iterator has
    // no fixed order, hence the sort, which goes by byte value: "B" comes before "a".
    for (const auto& e : fs::directory_iterator(host(rel, disk), ec)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::TempDir() : path(makeTempFolder("kwtmp")) {}

TempDir::~TempDir() {
    removeTree(path);
}

}  // namespace tempdrive
