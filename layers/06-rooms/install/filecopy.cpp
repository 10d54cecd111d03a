// The installer's file copy: whole files in large blocks with a READ FILE / WRITE FILE indicator.
#include <memory>

#include "install/install.h"
#include "platform/dosfs.h"
#include "tui/tui.h"

namespace install {

namespace {

constexpr uint32_t kBlockSize = 65520;

std::vector<std::string> failed;
std::vector<int> failedErrors;  // the IO result of each, in the same order

// The directory part of a mask: everything up to its last "\" or the drive's colon.
std::string directoryPart(const std::string& mask) {
    size_t cut = mask.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : mask.substr(0, cut + 1);
}

void showReading(int x, int y, uint8_t attr) {
    tui::writeAt(x + 30, y, "READ FILE", attr);
    tui::writeAt(x + 30, y + 1, std::string(10, ' '), attr);
}

void showWriting(int x, int y, uint8_t attr) {
    tui::writeAt(x + 30, y, std::string(9, ' '), attr);
    tui::writeAt(x + 30, y + 1, "WRITE FILE", attr);
}

// One whole file; returns the IO result of the step that failed (ioOk when it is in place).
int copyFile(const std::string& sourceDir, const std::string& name, const std::string& targetDir,
             int x, int y, uint8_t attr) {
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[kBlockSize]);
    dosfs::File source;
    int err = dosfs::open(source, sourceDir + name, dosfs::ReadOnly);
    if (err != dosfs::ioOk) {
        return err;
    }
    // The copy takes the target's place only when complete: a half-written file would look
    // like a good one to the game, and a file of an earlier installation stays until then.
    dosfs::Replacement target;
    err = dosfs::beginReplace(target, targetDir + name);
    if (err != dosfs::ioOk) {
        dosfs::close(source);
        return err;
    }
    uint32_t n = 0;
    uint32_t m = 0;
    do {
        showReading(x, y, attr);
        err = dosfs::read(source, buffer.get(), kBlockSize, &n);
        if (err != dosfs::ioOk) {
            break;
        }
        showWriting(x, y, attr);
        m = 0;
        err = dosfs::write(target.file, buffer.get(), n, &m);
        if (err != dosfs::ioOk) {
            break;
        }
    } while (m == n && n != 0);
    if (err == dosfs::ioOk && m != n) {
        err = dosfs::ioDiskFull;  // the target disk is full
    }
    dosfs::close(source);
    return dosfs::finishReplace(target, err);
}

}  // namespace

bool copyOneFile(const std::string& sourceDir, const std::string& name,
                 const std::string& targetDir, int x, int y, uint8_t attr, int* error) {
    int rc = copyFile(sourceDir, name, targetDir, x, y, attr);
    if (error != nullptr) {
        *error = rc;
    }
    return rc == dosfs::ioOk;
}

void copyFiles(const std::string& mask, const std::string& targetDir, int x, int y, uint8_t attr) {
    const std::string sourceDir = directoryPart(mask);
    dosfs::SearchRec rec;
    int rc = dosfs::findFirst(mask, dosfs::AttrArchive, rec);
    while (rc == dosfs::ioOk) {
        tui::writeAt(x, y, "Copy " + tui::padRight(rec.name, 12), attr);
        tui::writeAt(x, y + 1, "  to " + targetDir, attr);
        int err = dosfs::ioOk;
        if (!copyOneFile(sourceDir, rec.name, targetDir, x, y, attr, &err)) {
            failed.push_back(rec.name);
            failedErrors.push_back(err);
        }
        rc = dosfs::findNext(rec);
    }
}

const std::vector<std::string>& notCopied() {
    return failed;
}

const std::vector<int>& notCopiedErrors() {
    return failedErrors;
}

}  // namespace install
