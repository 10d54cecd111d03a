// Simple stand-ins for every picture and the music file, used where the real set has no file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/graph.h"
#include "tools/ilbm/ilbm.h"
#include "tools/kwpic/commands.h"

namespace kwpic {

namespace {

// Names as the disks carry them; .EGA pictures are the pre-game ones, .PIC the game screens.
const char* const kEgaNames[] = {"LOGO2",    "LOGO3",    "TITLE",    "MENU",
                                 "PLAYDATA", "EINGTEST", "TESTAUSW", "REAKT"};
// Together with the eight names above this makes 24 pictures, each written once per layout, so 48
// files. No name may appear in both lists, because both write NAME.CGA and the later file would
// replace the earlier one.
const char* const kPicNames[] = {"STOCK",    "INFOTHEK", "DEPOT",   "KURS1", "KURS2", "GEIER",
                                 "ENDETIME", "ENDEMILL", "VERKAUF", "INFO",  "NOTIZ", "ZEITUNG",
                                 "ZEIT2",    "TELEX",    "FUNK",    "WRITER"};

// Draws on the page left by the previous picture, hence the clearing first. The frame leaves 8
// pixels free on each side of the 640x200 page. Colours 9 and 14 need four planes; the CGA layout
// has only colour 1 on 0.
void drawStandin(const std::string& name, bool ega) {
    graph::clearDevice();
    graph::setColor(ega ? 9 : 1);
    graph::setLineStyle(graph::SolidLine, 0xFFFF, graph::ThickWidth);
    graph::rectangle(8, 8, 631, 191);
    graph::setLineStyle(graph::SolidLine, 0xFFFF, graph::NormWidth);
    graph::setColor(ega ? 14 : 1);
    std::string text = "KURSWIRBEL - " + name;
    // Centres the text for characters 8 pixels wide: STOCK gives 18 characters, 144 pixels, so x
    // is 248.
    graph::outTextXY((640 - 8 * static_cast<int>(text.size())) / 2, 96, text);
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too, since writing to a stream that did not open leaves it
    // failed.
    return static_cast<bool>(out);
}

bool writePicture(const std::string& dir, const std::string& name, const char* ext, bool ega) {
    drawStandin(name, ega);
    std::vector<uint8_t> file;
    std::string error = ilbm::encodeChecked(graph::pagePixels(0), 640, 200, ega ? 4 : 1, file);
    // An encoding error stops before the file is opened; an empty error at this point means that
    // the write failed.
    if (!error.empty() || !writeFile(dir + "/" + name + "." + ext, file)) {
        std::fprintf(stderr, "kwpic standin: %s.%s: %s\n", name.c_str(), ext,
                     error.empty() ? "cannot write" : error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int cmdStandin(const Args& args) {
    if (args.size() != 1) {
        std::fputs("usage: kwpic standin DIR\n", stderr);
        return 2;
    }
    const std::string& dir = args[0];
    std::string mk = "mkdir -p '" + dir + "'";
    // A quote in DIR would end the quoted argument early, so such a name is refused before the
    // command runs.
    if (dir.find('\'') != std::string::npos || std::system(mk.c_str()) != 0) {
        std::fprintf(stderr, "kwpic standin: cannot make %s\n", dir.c_str());
        return 1;
    }
    bool ok = true;
    graph::initGraph(graph::EgaVgaCard, 0);
    for (const char* n : kEgaNames) {
        // The call stands before ok so that one failed picture does not keep the others from being
        // written.
        ok = writePicture(dir, n, "EGA", true) && ok;
    }
    for (const char* n : kPicNames) {
        ok = writePicture(dir, n, "PIC", true) && ok;
    }
    // The CGA pictures need the other card and mode, so every EGA one must be drawn and encoded
    // before this.
    graph::closeGraph();
    graph::initGraph(graph::CgaCard, 4);
    for (const char* n : kEgaNames) {
        ok = writePicture(dir, n, "CGA", false) && ok;
    }
    for (const char* n : kPicNames) {
        ok = writePicture(dir, n, "CGA", false) && ok;
    }
    graph::closeGraph();
    // The sound card's music is never played on this PC; the disk still carries the file.
    ok = writeFile(dir + "/MB.CMS", std::vector<uint8_t>(16, 0)) && ok;
    ok = writeFile(dir + "/MELDUNG.TXT", {13, 10}) && ok;
    return ok ? 0 : 1;
}

}  // namespace kwpic
