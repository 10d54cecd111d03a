// Golden screens: comparing shots with their stored digests, renewing them, and the pictures
// written when a shot differs.
#include "tests/support/goldens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/png.h"

namespace goldens {

namespace {

namespace fs = std::filesystem;

// The innermost living Set, or nullptr. The constructor puts itself here and the destructor puts
// the former one back, so nested sets must end in reverse order of their creation.
Set* active = nullptr;

fs::path setFile(const std::string& name) {
    return fs::path(KW_GOLDEN_DIR) / (name + ".txt");
}

fs::path storedPicture(const std::string& digest) {
    return fs::path(KW_GOLDEN_DIR) / "png" / (digest + ".png");
}

std::string sizeText(const Picture& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
}

// Writes a picture under a temporary name first, so that tests renewing at the same time never
// see half a file.
void writePicture(const fs::path& path, const Picture& p) {
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    // The process id keeps the temporary names of parallel test processes apart. The name stays in
    // the target's folder, so the rename never has to cross file systems.
    tmp += ".tmp" + std::to_string(static_cast<long>(getpid()));
    if (png::writeCompact(tmp.string(), p.width, p.height, p.rgb.data())) {
        std::error_code ec;
        fs::rename(tmp, path, ec);
    }
    std::error_code ec;
    // After a successful rename nothing is left under this name; after a failed write or rename
    // this clears the remains. With the error_code overload a missing file does not throw.
    fs::remove(tmp, ec);
}

// Equal pixels dimmed to a grey third of their brightness, changed pixels magenta; where the
// sizes differ, every pixel outside the common part counts as changed.
Picture diffPicture(const Picture& shot, const Picture& golden) {
    Picture d;
    d.width = std::max(shot.width, golden.width);
    d.height = std::max(shot.height, golden.height);
    // Everything starts magenta and the loop repaints only equal pixels. A 320x200 shot against a
    // 320x210 golden thus keeps its ten bottom rows magenta.
    d.rgb.assign(static_cast<size_t>(d.width) * d.height, 0xFF00FFu);
    for (int y = 0; y < std::min(shot.height, golden.height); ++y) {
        for (int x = 0; x < std::min(shot.width, golden.width); ++x) {
            // Each picture is indexed with its own width, since the rows may differ in length.
            uint32_t a = shot.rgb[static_cast<size_t>(y) * shot.width + x];
            uint32_t b = golden.rgb[static_cast<size_t>(y) * golden.width + x];
            if (a == b) {
                // The sum of three channels divided by 9 is a third of their mean: white gives 765
                // / 9 = 85, so 0x555555.
                uint32_t grey = ((a >> 16 & 0xFF) + (a >> 8 & 0xFF) + (a & 0xFF)) / 9;
                d.rgb[static_cast<size_t>(y) * d.width + x] = grey << 16 | grey << 8 | grey;
            }
        }
    }
    return d;
}

}  // namespace

std::string digest(const Picture& picture) {
    // 64-bit FNV-1a over the size and the pixels' bytes.
    uint64_t h = 14695981039346656037ull;
    // Takes the lowest byte first by shifting, so the digest does not depend on the host's byte
    // order: 0xAABBCC with 3 bytes feeds CC, BB, AA.
    auto feed = [&h](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
        }
    };
    // The size goes in first, so a 2x3 and a 3x2 picture with the same pixels get different
    // digests.
    feed(static_cast<uint32_t>(picture.width), 4);
    feed(static_cast<uint32_t>(picture.height), 4);
    for (uint32_t px : picture.rgb) {
        feed(px, 3);
    }
    // Sixteen digits and the terminator. Leading zeros are kept, so every digest, and with it
    // every picture's file name, has the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// outer_ takes the old value of active here, before the last line of the body replaces it.
Set::Set(const std::string& name) : name_(name), outer_(active) {
    const char* renew = std::getenv("KW_RENEW_GOLDENS");
    // Unset, empty and "0" all mean comparing; any other value, such as "1", means renewing.
    renew_ = renew != nullptr && *renew != '\0' && std::string(renew) != "0";
    std::ifstream in(setFile(name));
    // Has to be noted before the loop, because reading to the end leaves the stream in a failed
    // state.
    found_ = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string shot;
        Stored s;
        // Blank lines, "#" lines and lines with fewer than three fields are skipped. Fields end at
        // white space, so shot names must not contain any. If a name is listed twice, the later
        // line counts.
        if (line.empty() || line[0] == '#' || !(fields >> shot >> s.size >> s.digest)) {
            continue;
        }
        stored_[shot] = s;
    }
    if (!renew_) {
        std::error_code ec;
        fs::remove_all(fs::path(KW_GOLDEN_MISMATCH_DIR) / name_, ec);  // last run's pictures
    }
    active = this;
}

// Does the work that needs the complete list of shots, so a Set must end while its test is still
// running. ADD_FAILURE only records a failure and does not throw by default, which lets a
// destructor use it.
Set::~Set() {
    active = outer_;
    if (renew_) {
        fs::create_directories(setFile(name_).parent_path());
        std::ofstream out(setFile(name_), std::ios::trunc);
        out << "# Golden shots: name, size, pixel digest. Renew: scripts/renew-goldens.sh\n";
        // The file is rewritten from this run alone, so shots no longer taken drop out. The map
        // yields them sorted by name, whatever order they were taken in.
        for (const auto& [shot, s] : taken_) {
            out << shot << " " << s.size << " " << s.digest << "\n";
        }
        return;
    }
    // One failure for the whole set in place of one for each shot; check() stays quiet in this
    // case.
    if (!found_) {
        ADD_FAILURE() << "no golden screens stored for " << name_ << " (" << setFile(name_).string()
                      << "); run scripts/renew-goldens.sh and look at the new pictures";
        return;
    }
    for (const auto& [shot, s] : stored_) {
        if (taken_.count(shot) == 0) {
            ADD_FAILURE() << "golden screen " << name_ << "/" << shot
                          << " was not taken; run scripts/renew-goldens.sh if it was dropped "
                             "on purpose";
        }
    }
}

void Set::check(const std::string& shot, const Picture& picture) {
    const Stored now{sizeText(picture), digest(picture)};
    // Taking a shot twice under one name is allowed as long as the pictures are equal. Otherwise
    // the test fails, and the later picture is the one kept in taken_.
    if (taken_.count(shot) != 0 && taken_[shot].digest != now.digest) {
        ADD_FAILURE() << "golden screen " << name_ << "/" << shot
                      << " taken twice with different pictures";
    }
    // Entered before any of the returns below, so the destructor does not also report a differing
    // shot as not taken.
    taken_[shot] = now;
    if (renew_) {
        // Pictures are named by their digest, so equal screens of several shots or sets share one
        // file, which is written once.
        if (!fs::exists(storedPicture(now.digest))) {
            writePicture(storedPicture(now.digest), picture);
        }
        return;
    }
    if (!found_) {
        return;  // reported once, by the destructor
    }
    auto it = stored_.find(shot);
    if (it != stored_.end() && it->second.digest == now.digest && it->second.size == now.size) {
        return;
    }
    const fs::path out = fs::path(KW_GOLDEN_MISMATCH_DIR) / name_;
    writePicture(out / (shot + ".png"), picture);
    if (it == stored_.end()) {
        ADD_FAILURE() << "golden screen " << name_ << "/" << shot << " is not stored; the shot is "
                      << (out / (shot + ".png")).string()
                      << "; run scripts/renew-goldens.sh once it looks right";
        return;
    }
    Picture golden;
    // The text for the case that the golden cannot be read; it is replaced below once the golden
    // and diff pictures are written.
    std::string where = "its stored picture " + storedPicture(it->second.digest).string() +
                        " is missing, so there is no diff picture";
    if (png::readRgb(storedPicture(it->second.digest).string(), golden.width, golden.height,
                     golden.rgb)) {
        writePicture(out / (shot + "-golden.png"), golden);
        writePicture(out / (shot + "-diff.png"), diffPicture(picture, golden));
        where = "see " + shot + ".png, " + shot + "-golden.png and " + shot + "-diff.png there";
    }
    ADD_FAILURE() << "golden screen " << name_ << "/" << shot << " differs (" << now.size << " "
                  << now.digest << ", stored " << it->second.size << " " << it->second.digest
                  << "); the shot is in " << out.string() << ", " << where
                  << ". After an intended change run scripts/renew-goldens.sh";
}

void Set::checkFolder(const std::string& folder) {
    std::vector<fs::path> shots;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".png") {
            shots.push_back(e.path());
        }
    }
    // A directory is listed in no particular order; sorting makes the failures come in the same
    // order on every run.
    std::sort(shots.begin(), shots.end());
    for (const fs::path& path : shots) {
        Picture p;
        if (!png::readRgb(path.string(), p.width, p.height, p.rgb)) {
            ADD_FAILURE() << "shot " << path.string() << " is no readable PNG";
            // The shot never reaches check(), so if it is a stored one, the destructor reports it
            // as not taken as well.
            continue;
        }
        // The shot's name is the file name without its extension: menu.png is checked as "menu".
        check(path.stem().string(), p);
    }
}

Set* current() {
    return active;
}

}  // namespace goldens
