// kwmusic: checks the intro music source and writes MB.CMS.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/kwmusic/kwmusic.h"

// Reads the whole source, has parseMusic turn it into a piece and writes the bytes encodePiece
// makes of it. A source with errors gets them all printed and leaves the output file untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kwmusic SOURCE.txt OUT/MB.CMS\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    cms::Piece piece = kwmusic::parseMusic(argv[1], text.str(), errors);
    for (const std::string& e : errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (!errors.empty()) {
        return 1;
    }
    std::vector<uint8_t> bytes = cms::encodePiece(piece);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only then still shows in fail().
    out.close();
    if (out.fail()) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[2]);
        return 1;
    }
    return 0;
}
