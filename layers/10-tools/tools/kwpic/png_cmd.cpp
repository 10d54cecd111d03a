// kwpic png: a picture file decoded with the game's own decoder and written as PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "media/media.h"
#include "platform/graph.h"
#include "platform/png.h"
#include "tools/ilbm/ilbm.h"
#include "tools/kwpic/commands.h"

namespace kwpic {

namespace {

// Loads a picture file whole, lets ilbm::readPlanes check it and report its plane count, then has
// the game's decoder draw it on page 0 and turns that page into RGB for the PNG. The plane count
// must come before initGraph, since it selects the card and mode. Wrong arguments return 2,
// failures 1 with a message on stderr.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    uint8_t buf[16384];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // has to be asked before the file is closed.
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

}  // namespace

int cmdPng(const Args& args) {
    if (args.size() != 2) {
        std::fputs("usage: kwpic png FILE OUT.png\n", stderr);
        return 2;
    }
    std::vector<uint8_t> file;
    if (!readFile(args[0], file)) {
        std::fprintf(stderr, "kwpic: cannot read %s\n", args[0].c_str());
        return 1;
    }
    int planes = 0;
    std::string error = ilbm::readPlanes(file, planes);
    // A reader error takes precedence, so the plane count is judged only when reading succeeded.
    if (error.empty() && planes != 1 && planes != 4) {
        error = std::to_string(planes) + " planes (the game shows 1 or 4)";
    }
    if (!error.empty()) {
        std::fprintf(stderr, "kwpic: %s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    // The layout follows the plane count: four planes are EGA/VGA pictures, one plane CGA ones.
    bool mono = planes == 1;
    graph::initGraph(mono ? graph::CgaCard : graph::EgaVgaCard, mono ? 4 : 0);
    if (graph::graphResult() != graph::grOk) {
        std::fputs("kwpic: graphics model failed to start\n", stderr);
        return 1;
    }
    graph::setActivePage(0);
    media::decodePicture(file, mono);
    const uint8_t* px = graph::pagePixels(0);
    int w = graph::screenWidth();
    int h = graph::screenHeight();
    std::vector<uint32_t> rgb(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // The page holds one colour number per pixel.
        rgb[i] = graph::pixelRgb(px[i]);
    }
    if (!png::writeRgb(args[1], w, h, rgb.data())) {
        std::fprintf(stderr, "kwpic: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

}  // namespace kwpic
