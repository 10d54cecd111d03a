// Golden screens: the shots a test takes are compared with the digests stored for them.
//
// A set is one test's shots (one layout): tests/goldens/<set>.txt lists each shot's name, size
// and a digest of its pixels, and tests/goldens/png/<digest>.png keeps the picture. A shot that
// differs, is missing from the set, or a stored shot the test no longer takes fails the test;
// the shot, the stored picture and a diff picture (changed pixels magenta over the dimmed
// golden) are then written to build/golden-mismatch/<set>/, which the failure message names.
//
// After an intended change of a screen, renew the goldens with scripts/renew-goldens.sh (it runs
// the tests with KW_RENEW_GOLDENS=1, which makes every set record its shots instead).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace goldens {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row after row
};

// The digest of a picture's size and pixels, 16 hex digits.
std::string digest(const Picture& picture);

// The shots of one test. While a Set lives, screenlog::shot checks its shots against it.
class Set {
  public:
    explicit Set(const std::string& name);
    // Fails the test for stored shots that were not taken; when renewing, writes the set.
    ~Set();
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;

    // Compares one shot with its golden (or records it when renewing).
    void check(const std::string& shot, const Picture& picture);
    // Every *.png of a folder of shots (a program's --shots folder), by file name.
    void checkFolder(const std::string& folder);

  private:
    struct Stored {
        std::string size;  // "<width>x<height>"
        std::string digest;
    };
    std::string name_;
    bool renew_ = false;
    bool found_ = false;                    // the set's file exists
    std::map<std::string, Stored> stored_;  // from the file
    std::map<std::string, Stored> taken_;   // this run
    Set* outer_ = nullptr;
};

// The set screenlog::shot reports to, or nullptr.
Set* current();

}  // namespace goldens
