// kwpic render, sheet and overlay: the picture sources drawn, encoded and shown for review.
#include "tools/kwpic/render.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/graph.h"
#include "platform/png.h"
#include "tools/ilbm/ilbm.h"
#include "tools/kwpic/commands.h"
#include "tools/kwpic/paint.h"
#include "tools/kwpic/pictures.h"

namespace kwpic {

namespace {

// Draws the pictures through the graph model and either encodes them to files, tiles them on a
// contact sheet or checks them against the game's drawing areas. renderPicture is the common
// source: it returns a 640x200 page with one colour number per byte, which the encoder, blit and
// the area checks all read. Commands load the shares before they render, as the drawing may use
// the labels. The review images are built on a Canvas in RGB, where colour tables such as this one
// translate the page.
const uint32_t egaRgb[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa,
                             0xaa5500, 0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff,
                             0xff5555, 0xff55ff, 0xffff55, 0xffffff};

// Options after the positional arguments: --shares FILE.
std::string sharesPath(const Args& args) {
    // The first --shares wins. One at the very end has no value and is passed over, which leaves
    // the default path.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--shares") {
            return args[i + 1];
        }
    }
    return "content/shares.txt";
}

// Drops --shares together with the argument after it, so the option may stand anywhere among the
// names.
std::vector<std::string> positional(const Args& args) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--shares") {
            ++i;
            continue;
        }
        out.push_back(args[i]);
    }
    return out;
}

// A missing shares file only causes a warning; rendering carries on with placeholders.
void loadSharesNoisy(const Args& args) {
    std::string path = sharesPath(args);
    loadShares(path);
    if (!shareSourceFound()) {
        std::fprintf(stderr, "kwpic: %s not found or incomplete: STOCK uses placeholder labels\n",
                     path.c_str());
    }
}

// An RGB canvas for the review images.
struct Canvas {
    // px holds w * h values of the form 0xRRGGBB, row by row.
    int w, h;
    std::vector<uint32_t> px;
};

// Copies a 640x200 page to (ox, oy), repeating each pixel scale times both ways and clipping at
// the canvas edge. At scale 2, target columns 4 and 5 both read page column 2. The scale is a
// divisor and must be at least 1.
void blit(Canvas& c, int ox, int oy, const std::vector<uint8_t>& page, const uint32_t* rgb,
          int scale) {
    for (int y = 0; y < 200 * scale; ++y) {
        for (int x = 0; x < 640 * scale; ++x) {
            int xx = ox + x;
            int yy = oy + y;
            if (xx >= 0 && xx < c.w && yy >= 0 && yy < c.h) {
                c.px[yy * c.w + xx] = rgb[page[(y / scale) * 640 + x / scale] & 15];
            }
        }
    }
}

// Bytes index the 8x8 font directly, without the UTF-8 conversion of the paint helpers.
void canvasText(Canvas& c, int x, int y, const std::string& s, uint32_t rgb) {
    for (size_t i = 0; i < s.size(); ++i) {
        const uint8_t* g = font::glyph8x8(uint8_t(s[i]));
        for (int r = 0; r < 8; ++r) {
            for (int b = 0; b < 8; ++b) {
                int xx = x + 8 * int(i) + b;
                int yy = y + r;
                if ((g[r] & (0x80 >> b)) && xx >= 0 && xx < c.w && yy >= 0 && yy < c.h) {
                    c.px[yy * c.w + xx] = rgb;
                }
            }
        }
    }
}

// Outline with inclusive corners, clipped point by point, so it may lie partly outside the canvas.
void canvasRect(Canvas& c, int x1, int y1, int x2, int y2, uint32_t rgb) {
    for (int x = x1; x <= x2; ++x) {
        for (int y : {y1, y2}) {
            if (x >= 0 && x < c.w && y >= 0 && y < c.h) {
                c.px[y * c.w + x] = rgb;
            }
        }
    }
    for (int y = y1; y <= y2; ++y) {
        for (int x : {x1, x2}) {
            if (x >= 0 && x < c.w && y >= 0 && y < c.h) {
                c.px[y * c.w + x] = rgb;
            }
        }
    }
}

// Only colours 0 and 1 are given; the rest default to black. The full 16 entries are needed
// because blit masks its index with 15.
const uint32_t cgaDefault[16] = {0x000000, 0xffffff};
const uint32_t cgaSwitched[16] = {0xffffff, 0x000000};

bool inArea(const Area& a, int x, int y) {
    if (x < a.x1 || x > a.x2 || y < a.y1 || y > a.y2) {
        return false;
    }
    if (a.ring <= 0) {
        return true;
    }
    // The frame lies inside the area: with ring 2 and columns 10 to 50, columns 10, 11, 49 and 50
    // belong to it over the full height.
    return x < a.x1 + a.ring || x > a.x2 - a.ring || y < a.y1 + a.ring || y > a.y2 - a.ring;
}

bool pixelFails(const Area& a, uint8_t v) {
    if (a.bg >= 0 && v != a.bg) {
        return true;
    }
    // Bit n of the mask forbids colour n: a mask of 0x0006 rejects colours 1 and 2.
    return (a.avoidMask >> (v & 15)) & 1u;
}

}  // namespace

// Restarts the graph model for the layout on each call, so nothing from the previous picture
// remains on the page. The drawing is also left on page 0 afterwards, which cmdOverlay uses to add
// sample texts.
std::vector<uint8_t> renderPicture(const PictureDef& p, bool cga) {
    graph::Card card = cga ? graph::CgaCard : graph::EgaVgaCard;
    graph::registerDriver(card);
    graph::initGraph(card, cga ? 4 : 0);
    graph::setActivePage(0);
    graph::clearDevice();
    // The level table is shared state that a drawing procedure may set. Clearing it before and
    // after keeps one picture's table from recolouring the next.
    paint::setCgaMap(nullptr);
    (cga ? p.drawCga : p.drawEga)();
    paint::setCgaMap(nullptr);
    const uint8_t* pixels = graph::pagePixels(0);
    // A copy, because the next render draws over the same page memory.
    return std::vector<uint8_t>(pixels, pixels + 640 * 200);
}

// The area must lie within the 640x200 page, as its coordinates index the page unchecked.
int areaViolations(const Area& a, const std::vector<uint8_t>& page) {
    int bad = 0;
    for (int y = a.y1; y <= a.y2; ++y) {
        for (int x = a.x1; x <= a.x2; ++x) {
            if (inArea(a, x, y) && pixelFails(a, page[y * 640 + x])) {
                ++bad;
            }
        }
    }
    return bad;
}

std::string fileName(const PictureDef& p, bool cga) {
    return std::string(p.name) + "." + (cga ? "CGA" : p.egaExt);
}

bool encodePicture(const PictureDef& p, bool cga, const std::vector<uint8_t>& page,
                   std::vector<uint8_t>& file, std::string& error) {
    int planes = cga ? 1 : 4;
    for (uint8_t v : page) {
        // Any bit left after the shift does not fit in the planes: colour 2 fails with one plane
        // (2 >> 1 = 1), colour 16 with four.
        if (v >> planes) {
            error = fileName(p, cga) + ": colour " + std::to_string(v) + " needs more than " +
                    std::to_string(planes) + " plane(s)";
            return false;
        }
    }
    file = ilbm::encode(page.data(), 640, 200, planes);
    // 65535 bytes is the largest size accepted.
    if (file.size() >= 65536) {
        error = fileName(p, cga) + ": " + std::to_string(file.size()) +
                " bytes reach the 64 KB file limit";
        return false;
    }
    return true;
}

// A picture that cannot be encoded is reported and skipped, so one run lists all such pictures and
// then returns 1. A failed write ends the run at once.
int cmdRender(const Args& args) {
    std::vector<std::string> pos = positional(args);
    if (pos.size() != 1) {
        std::fputs("usage: kwpic render OUTDIR [--shares FILE]\n", stderr);
        return 2;
    }
    loadSharesNoisy(args);
    int failures = 0;
    for (const PictureDef& p : pictureTable()) {
        for (bool cga : {false, true}) {
            std::vector<uint8_t> page = renderPicture(p, cga);
            std::vector<uint8_t> file;
            std::string error;
            if (!encodePicture(p, cga, page, file, error)) {
                std::fprintf(stderr, "kwpic: %s\n", error.c_str());
                ++failures;
                continue;
            }
            std::string path = pos[0] + "/" + fileName(p, cga);
            FILE* f = std::fopen(path.c_str(), "wb");
            bool ok = f && std::fwrite(file.data(), 1, file.size(), f) == file.size();
            if (f) {
                // fclose can fail while flushing buffered data, so its result counts too. It
                // stands before ok so that the file is closed even after a short write.
                ok = std::fclose(f) == 0 && ok;
            }
            if (!ok) {
                std::fprintf(stderr, "kwpic: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return failures ? 1 : 0;
}

int cmdSheet(const Args& args) {
    std::vector<std::string> pos = positional(args);
    if (pos.empty()) {
        std::fputs("usage: kwpic sheet OUT.png [NAME...] [--shares FILE]\n", stderr);
        return 2;
    }
    loadSharesNoisy(args);
    // Optional names after the file: only those pictures.
    std::vector<const PictureDef*> chosen;
    // Walking the table rather than the names keeps the sheet in table order and shows a picture
    // named twice only once.
    for (const PictureDef& p : pictureTable()) {
        bool wanted = pos.size() == 1;
        for (size_t i = 1; i < pos.size(); ++i) {
            // Compares addresses, so findPicture has to return a pointer into this same table. An
            // unknown name yields null, matches nothing and is silently left out.
            wanted = wanted || findPicture(pos[i]) == &p;
        }
        if (wanted) {
            chosen.push_back(&p);
        }
    }
    // One row per picture: EGA, CGA as shown (MENU: both polarities).
    const int tileW = 640 + 16;
    // The extra 20 rows are a 12-pixel strip for the title and 8 pixels of space below the
    // picture.
    const int tileH = 200 + 20;
    int rows = int(chosen.size());
    // A single picture with both looks widens the whole sheet to three columns; the other rows
    // leave the third one grey.
    bool both = false;
    for (const PictureDef* p : chosen) {
        both = both || p->look == CgaLook::Both;
    }
    Canvas c{(both ? 3 : 2) * tileW + 16, rows * tileH + 16, {}};
    c.px.assign(size_t(c.w) * c.h, 0x404040);
    int row = 0;
    for (const PictureDef* pp : chosen) {
        const PictureDef& p = *pp;
        int y = 8 + row * tileH;
        std::vector<uint8_t> ega = renderPicture(p, false);
        std::vector<uint8_t> cga = renderPicture(p, true);
        canvasText(c, 8, y, fileName(p, false), 0xffff55);
        blit(c, 8, y + 12, ega, egaRgb, 1);
        // For a picture with both looks this is false, so the second column shows the default
        // palette and the third the switched one.
        bool switched = p.look == CgaLook::Switched;
        std::string label =
            fileName(p, true) + (switched ? " (palette in a game)" : " (default palette)");
        canvasText(c, 8 + tileW, y, label, 0xffff55);
        blit(c, 8 + tileW, y + 12, cga, switched ? cgaSwitched : cgaDefault, 1);
        if (p.look == CgaLook::Both) {
            canvasText(c, 8 + 2 * tileW, y, fileName(p, true) + " (palette in a game)", 0xffff55);
            blit(c, 8 + 2 * tileW, y + 12, cga, cgaSwitched, 1);
        }
        ++row;
    }
    if (!png::writeRgb(pos[0], c.w, c.h, c.px.data())) {
        std::fprintf(stderr, "kwpic: cannot write %s\n", pos[0].c_str());
        return 1;
    }
    return 0;
}

int cmdOverlay(const Args& args) {
    std::vector<std::string> pos = positional(args);
    if (pos.size() != 2) {
        std::fputs("usage: kwpic overlay NAME OUT.png [--shares FILE]\n", stderr);
        return 2;
    }
    const PictureDef* p = findPicture(pos[0]);
    if (!p) {
        std::fprintf(stderr, "kwpic: no picture named %s\n", pos[0].c_str());
        return 2;
    }
    loadSharesNoisy(args);
    // Both layouts at double size, one above the other; broken requirements in red. A picture
    // seen in both CGA polarities (MENU) gets a third panel with the default palette.
    int panels = p->look == CgaLook::Both ? 3 : 2;
    Canvas c{1280 + 16, panels * (400 + 20) + 16, {}};
    c.px.assign(size_t(c.w) * c.h, 0x404040);
    int failures = 0;
    for (int panel = 0; panel < panels; ++panel) {
        // Panel 0 is the 16-colour layout; panels 1 and 2 are both the two-colour one.
        bool cga = panel > 0;
        std::vector<uint8_t> page = renderPicture(*p, cga);
        std::vector<Area> areas = pictureAreas(p->name, cga);
        std::vector<bool> bad(640 * 200, false);
        for (const Area& a : areas) {
            for (int y = a.y1; y <= a.y2; ++y) {
                for (int x = a.x1; x <= a.x2; ++x) {
                    // Checks the copy taken before the sample texts are drawn, so the letters
                    // themselves do not count as broken background.
                    if (inArea(a, x, y) && pixelFails(a, page[y * 640 + x])) {
                        bad[y * 640 + x] = true;
                        // The third panel repeats the drawing of the second in another palette, so
                        // its pixels are marked but not counted again.
                        failures += panel < 2 ? 1 : 0;
                    }
                }
            }
        }
        // The game's sample texts, drawn as the game draws them.
        graph::setActivePage(0);
        for (const Area& a : areas) {
            // In the two-colour layout every text colour other than 0 becomes bit 1.
            graph::setColor(cga ? (a.colour ? 1 : 0) : a.colour);
            for (int i = 0; i < a.lines; ++i) {
                graph::outTextXY(a.textX, a.textY + i * a.pitch, a.sample);
            }
        }
        const uint8_t* drawn = graph::pagePixels(0);
        // Taken after the texts were drawn, so this copy shows them while page still holds the
        // bare picture.
        std::vector<uint8_t> shown(drawn, drawn + 640 * 200);
        int oy = 8 + 420 * panel;
        // With both looks, panel 1 uses the switched palette and panel 2 the default one, the
        // reverse of the order on the sheet.
        bool switched = p->look == CgaLook::Switched || (p->look == CgaLook::Both && panel == 1);
        std::string look = !cga ? "" : (switched ? " (palette in a game)" : " (default palette)");
        canvasText(c, 8, oy,
                   fileName(*p, cga) + look + "  areas: outlined; red = background broken",
                   0xffff55);
        blit(c, 8, oy + 12, shown, cga ? (switched ? cgaSwitched : cgaDefault) : egaRgb, 2);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (bad[y * 640 + x]) {
                    // The corners are one pixel apart, so the rectangle fills the whole 2x2 block
                    // of a doubled pixel. Drawing after blit keeps the red on top.
                    canvasRect(c, 8 + 2 * x, oy + 12 + 2 * y, 9 + 2 * x, oy + 13 + 2 * y, 0xff0000);
                }
            }
        }
        for (const Area& a : areas) {
            // Areas only one pixel wide or high get no outline, though they are still checked
            // above.
            if (a.x2 > a.x1 && a.y2 > a.y1) {
                // The outline runs one canvas pixel outside the doubled area, so it hides none of
                // the area's own pixels.
                canvasRect(c, 8 + 2 * a.x1 - 1, oy + 12 + 2 * a.y1 - 1, 8 + 2 * a.x2 + 2,
                           oy + 12 + 2 * a.y2 + 2, 0xff00ff);
            }
        }
    }
    if (!png::writeRgb(pos[1], c.w, c.h, c.px.data())) {
        std::fprintf(stderr, "kwpic: cannot write %s\n", pos[1].c_str());
        return 1;
    }
    // Broken pixels are only reported; the command still returns 0 once the image is written. A
    // pixel that fails in two overlapping areas counts twice.
    if (failures) {
        std::fprintf(stderr, "kwpic: %s: %d pixels break a background requirement\n", p->name,
                     failures);
    }
    return 0;
}

}  // namespace kwpic
