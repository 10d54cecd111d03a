// kwmanual: the manual's source with the game's figures put in, checked against the pictures
// rendered for it and the keys the program has.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/kwmanual/kwmanual.h"

namespace {

// Turns the manual's source into its output text, or with "figures" or "game" lists the figures or
// writes a saved game. On the main path the source is read whole, its figures are expanded, and
// its picture and key names are checked. Problems from all three steps gather in one list, and the
// output is opened only when that list is empty.
const char* const kUsage =
    "usage: kwmanual SOURCE.md PICTURES OUT.md   the source with its figures, checked: every\n"
    "                                           picture in PICTURES, every key one the program has\n"
    "       kwmanual figures                    the figures and their names\n"
    "       kwmanual game DIR                   a saved game for the pictures of the vulture,\n"
    "                                           a cut and a split on the drive folder DIR\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "figures") {
        for (const kwmanual::Figure& f : kwmanual::figures()) {
            std::printf("%-26s %s\n", f.name.c_str(), f.text.c_str());
        }
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "game") {
        std::string error;
        if (!kwmanual::writeBoardsGame(argv[2], error)) {
            std::fprintf(stderr, "kwmanual: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kwmanual: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string source = buffer.str();
    std::vector<std::string> errors;
    std::string out = kwmanual::expandFigures(source, errors);
    namespace fs = std::filesystem;
    for (const std::string& name : kwmanual::pictureNames(source)) {
        std::error_code ec;
        // With the error code given, a missing picture folder makes the test false instead of
        // throwing, so each name is still reported.
        if (!fs::is_regular_file(fs::path(argv[2]) / (name + ".png"), ec)) {
            errors.push_back("picture " + name + ".png was not rendered into " + argv[2]);
        }
    }
    for (const std::string& key : kwmanual::keyNames(source)) {
        if (!kwmanual::keyExists(key)) {
            errors.push_back("no key " + key);
        }
    }
    for (const std::string& e : errors) {
        std::fprintf(stderr, "kwmanual: %s: %s\n", argv[1], e.c_str());
    }
    // Leaving before the output is opened keeps a file from an earlier run as it was.
    if (!errors.empty()) {
        return 1;
    }
    std::ofstream o(argv[3], std::ios::binary);
    // The key check has used the names as the source has them; germanKeys is applied only to the
    // text that goes out.
    o << kwmanual::germanKeys(out);
    return o ? 0 : 1;
}
