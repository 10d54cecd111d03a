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

namespace {

// Unicode of each CP437 code, the control range as the PC shows it on screen.
const uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
            uint32_t cp = c == 155 ? 0x00F8 : c == 157 ? 0x00D8 : c == 175 ? 0x00A4 : kCp437[c];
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
        uint32_t cp = kCp437[c];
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
