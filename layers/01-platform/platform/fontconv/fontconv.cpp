// fontconv: builds the 8x8 and 8x16 code page 437 glyph tables from PSF console fonts.
//
// usage: fontconv OUT.cpp --8x8 FONT.psf[.gz]... --8x16 FONT.psf[.gz]...
// A font without a Unicode table can be named FONT@cp865: its glyphs are then taken to be in the
// order of code page 865 (code page 437 with ø, Ø and ¤ at 155, 157 and 175). Every code gets the
// glyph of its Unicode character from the first font that has it (fonts are tried in the order
// given); codes 0, 32 and 255 stay blank. A code no font can supply is an error.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

// Characters whose look-alike serves when no font has the exact one.
const uint32_t kAlternatives[][3] = {
    {0x2219, 0x00B7, 0x2022},                       // bullet operator
    {0x03B2, 0x00DF, 0},                            // beta / sharp s
    {0x00DF, 0x03B2, 0},      {0x00B5, 0x03BC, 0},  // micro / mu
    {0x03A9, 0x2126, 0},                            // omega / ohm
    {0x2126, 0x03A9, 0},      {0x03B5, 0x2208, 0},  // epsilon / element of
    {0x03C6, 0x0278, 0x2205},                       // phi
    {0x25AC, 0x2584, 0},                            // black rectangle
    {0x25BA, 0x25B6, 0},                            // pointers
    {0x25C4, 0x25C0, 0},      {0x221F, 0x2514, 0},  // right angle
};

struct Font {
    std::string path;
    int height = 0;
    std::vector<uint8_t> glyphs;        // count * height bytes
    std::map<uint32_t, int> byUnicode;  // first glyph of each single code point
};

bool readGz(const std::string& path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    uint8_t buf[65536];
    int n = 0;
    while ((n = gzread(f, buf, sizeof buf)) > 0) {
        out.insert(out.end(), buf, buf + n);
    }
    bool ok = n == 0;
    gzclose(f);
    return ok;
}

uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Decodes one UTF-8 character at p (end e); 0xFFFFFFFF for a malformed one.
uint32_t utf8At(const uint8_t*& p, const uint8_t* e) {
    uint8_t c = *p++;
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (more < 0) {
        return 0xFFFFFFFF;
    }
    uint32_t cp = more == 0 ? c : c & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (p >= e || (*p & 0xC0) != 0x80) {
            return 0xFFFFFFFF;
        }
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

bool loadFont(const std::string& arg, Font& font, std::string& error) {
    std::string path = arg;
    bool cp865Order = false;
    if (path.size() > 6 && path.compare(path.size() - 6, 6, "@cp865") == 0) {
        path.resize(path.size() - 6);
        cp865Order = true;
    }
    std::vector<uint8_t> d;
    if (!readGz(path, d)) {
        error = "cannot read " + path;
        return false;
    }
    font.path = path;
    size_t count = 0;
    size_t glyphBytes = 0;
    size_t offset = 0;
    bool psf2 = false;
    bool unicode = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        unicode = (d[2] & 6) != 0;
        font.height = d[3];
        glyphBytes = d[3];
        offset = 4;
    } else if (d.size() >= 32 && le32(&d[0]) == 0x864AB572) {
        psf2 = true;
        offset = le32(&d[8]);
        unicode = (le32(&d[12]) & 1) != 0;
        count = le32(&d[16]);
        glyphBytes = le32(&d[20]);
        font.height = static_cast<int>(le32(&d[24]));
        if (le32(&d[28]) != 8 || glyphBytes != static_cast<size_t>(font.height)) {
            error = path + ": not 8 pixels wide";
            return false;
        }
    } else {
        error = path + ": not a PSF font";
        return false;
    }
    if (offset + count * glyphBytes > d.size()) {
        error = path + ": truncated";
        return false;
    }
    font.glyphs.assign(d.begin() + offset, d.begin() + offset + count * glyphBytes);
    if (cp865Order) {
        for (int c = 0; c < 256 && c < static_cast<int>(count); ++c) {
            uint32_t cp = c == 155   ? 0x00F8
                          : c == 157 ? 0x00D8
                          : c == 175 ? 0x00A4
                                     : cp437::toUnicode(static_cast<uint8_t>(c));
            font.byUnicode.emplace(cp, c);
        }
        return true;
    }
    if (!unicode) {
        error = path + ": no Unicode table";
        return false;
    }
    const uint8_t* p = d.data() + offset + count * glyphBytes;
    const uint8_t* e = d.data() + d.size();
    for (size_t g = 0; g < count && p < e; ++g) {
        bool inSequence = false;
        if (psf2) {
            while (p < e && *p != 0xFF) {
                if (*p == 0xFE) {
                    inSequence = true;
                    ++p;
                    continue;
                }
                uint32_t cp = utf8At(p, e);
                if (!inSequence && cp != 0xFFFFFFFF) {
                    font.byUnicode.emplace(cp, static_cast<int>(g));
                }
            }
            ++p;
        } else {
            while (p + 1 < e) {
                uint32_t v = p[0] | (p[1] << 8);
                p += 2;
                if (v == 0xFFFF) {
                    break;
                }
                if (v == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) {
                    font.byUnicode.emplace(v, static_cast<int>(g));
                }
            }
        }
    }
    return true;
}

// The glyph of code point cp in the first font that has a non-empty one.
bool findGlyph(const std::vector<Font>& fonts, uint32_t cp, uint8_t* out, int height) {
    for (const Font& f : fonts) {
        auto it = f.byUnicode.find(cp);
        if (it == f.byUnicode.end()) {
            continue;
        }
        const uint8_t* g = f.glyphs.data() + static_cast<size_t>(it->second) * f.height;
        bool any = false;
        for (int r = 0; r < height; ++r) {
            any = any || g[r] != 0;
        }
        if (any) {
            std::memcpy(out, g, height);
            return true;
        }
    }
    return false;
}

bool buildTable(const std::vector<Font>& fonts, int height, std::vector<uint8_t>& table) {
    table.assign(256 * static_cast<size_t>(height), 0);
    bool ok = true;
    for (int c = 0; c < 256; ++c) {
        if (c == 0 || c == 32 || c == 255) {
            continue;
        }
        uint8_t* out = table.data() + static_cast<size_t>(c) * height;
        uint32_t cp = cp437::toUnicode(static_cast<uint8_t>(c));
        if (findGlyph(fonts, cp, out, height)) {
            continue;
        }
        bool found = false;
        for (const auto& alt : kAlternatives) {
            if (alt[0] != cp) {
                continue;
            }
            for (int i = 1; i < 3 && !found && alt[i] != 0; ++i) {
                found = findGlyph(fonts, alt[i], out, height);
            }
        }
        if (!found) {
            std::fprintf(stderr, "fontconv: no %dx%d glyph for code %d (U+%04X)\n", 8, height, c,
                         cp);
            ok = false;
        }
    }
    return ok;
}

void writeTable(FILE* f, const char* name, int height, const std::vector<uint8_t>& table) {
    std::fprintf(f, "extern const uint8_t %s[256][%d];\n", name, height);
    std::fprintf(f, "const uint8_t %s[256][%d] = {\n", name, height);
    for (int c = 0; c < 256; ++c) {
        std::fprintf(f, "    {");
        for (int r = 0; r < height; ++r) {
            std::fprintf(f, "0x%02X%s", table[static_cast<size_t>(c) * height + r],
                         r + 1 < height ? "," : "");
        }
        std::fprintf(f, "},  // %d\n", c);
    }
    std::fprintf(f, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: fontconv OUT.cpp --8x8 FONT... --8x16 FONT...\n", stderr);
        return 2;
    }
    std::vector<Font> fonts8;
    std::vector<Font> fonts16;
    std::vector<Font>* into = nullptr;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--8x8") {
            into = &fonts8;
            continue;
        }
        if (a == "--8x16") {
            into = &fonts16;
            continue;
        }
        Font font;
        std::string error;
        if (into == nullptr || !loadFont(a, font, error)) {
            std::fprintf(stderr, "fontconv: %s\n",
                         into == nullptr ? "font before --8x8/--8x16" : error.c_str());
            return 1;
        }
        int want = into == &fonts8 ? 8 : 16;
        if (font.height != want) {
            std::fprintf(stderr, "fontconv: %s is 8x%d, not 8x%d\n", a.c_str(), font.height, want);
            return 1;
        }
        into->push_back(std::move(font));
    }
    std::vector<uint8_t> t8;
    std::vector<uint8_t> t16;
    bool ok = buildTable(fonts8, 8, t8);
    ok = buildTable(fonts16, 16, t16) && ok;
    if (!ok) {
        return 1;
    }
    std::string tmp = std::string(argv[1]) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (f == nullptr) {
        std::fprintf(stderr, "fontconv: cannot write %s\n", tmp.c_str());
        return 1;
    }
    std::fprintf(f, "// Generated by fontconv from the system's console fonts; do not edit.\n");
    std::fprintf(f, "#include <cstdint>\n\nnamespace font::generated {\n\n");
    writeTable(f, "glyphs8x8", 8, t8);
    std::fprintf(f, "\n");
    writeTable(f, "glyphs8x16", 16, t16);
    std::fprintf(f, "\n}  // namespace font::generated\n");
    bool written = std::fclose(f) == 0;
    if (!written || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "fontconv: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
