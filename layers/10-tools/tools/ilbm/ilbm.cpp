// IFF ILBM encoding (BMHD, CMAP, ByteRun1 BODY) and the plane count of an existing file.
#include "tools/ilbm/ilbm.h"

#include <algorithm>
#include <cstring>

namespace ilbm {

namespace {

// The default 16-colour palette of the EGA/VGA pictures.
const uint8_t kDefaultRgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Only the low 16 bits are written, high byte first; put32 relies on that when it hands over the
// two halves of its value.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

void putId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(id[i]));
    }
}

// Overwrites four bytes that are already there, so `out` must reach at least to at + 4. It serves
// a length that is known only after the data behind it has been appended.
void setBe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v >> 24);
    out[at + 1] = static_cast<uint8_t>(v >> 16);
    out[at + 2] = static_cast<uint8_t>(v >> 8);
    out[at + 3] = static_cast<uint8_t>(v);
}

// Appends a chunk: id, big-endian length, data, a pad byte to an even length.
void putChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& data) {
    putId(out, id);
    put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The pad byte is not counted in the length written above, so a reader has to add len & 1 to
    // reach the next chunk.
    if (data.size() % 2 != 0) {
        out.push_back(0);
    }
}

uint32_t be32(const uint8_t* p) {
    // The first byte is widened before its shift: as an int, a value of 0x80 or more shifted by 24
    // would run into the sign bit.
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Length of the last chunk (the body) with its pad byte.
size_t bodyLength(const std::vector<uint8_t>& file) {
    // The first chunk stands behind "FORM", the length and "ILBM", 12 bytes in all.
    size_t pos = 12;
    size_t len = 0;
    while (pos + 8 <= file.size()) {
        len = be32(file.data() + pos + 4);
        len += len & 1;
        pos += 8 + len;
    }
    return len;
}

// Counts the equal bytes from i on, at least 1 and at most 128, the longest run one control byte
// can express. i must lie inside the row.
int runAt(const uint8_t* row, int length, int i) {
    int run = 1;
    while (i + run < length && run < 128 && row[i + run] == row[i]) {
        ++run;
    }
    return run;
}

}  // namespace

void packRow(const uint8_t* row, int length, std::vector<uint8_t>& out) {
    int i = 0;
    while (i < length) {
        int run = runAt(row, length, i);
        if (run >= 2) {
            // A run of 2 gives 255 and a run of 128 gives 129, so run codes stay clear of the
            // literal codes 0..127.
            out.push_back(static_cast<uint8_t>(257 - run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // A literal ends where a run of three starts (a run of two costs as much inside it).
        int j = i + 1;
        // The row 1 2 2 3 3 3 becomes a literal of three bytes (2, 1 2 2) and then a run (254, 3):
        // the pair of 2s stays inside the literal, the three 3s end it.
        while (j < length && j - i < 128 && runAt(row, length, j) < 3) {
            ++j;
        }
        out.push_back(static_cast<uint8_t>(j - i - 1));
        out.insert(out.end(), row + i, row + j);
        i = j;
    }
}

std::vector<uint8_t> encode(const uint8_t* pixels, int width, int height, int planes) {
    // A plane row is padded to whole 16-bit words: 17 pixels take 4 bytes, 320 take 40.
    int rowBytes = (width + 15) / 16 * 2;
    std::vector<uint8_t> bmhd;
    put16(bmhd, static_cast<uint32_t>(width));
    put16(bmhd, static_cast<uint32_t>(height));
    put16(bmhd, 0);  // x, y of the picture
    put16(bmhd, 0);
    // The plane count lands at offset 8 of the chunk data, behind four 16-bit values; readPlanes
    // picks it up there.
    bmhd.push_back(static_cast<uint8_t>(planes));
    bmhd.push_back(0);  // no mask
    bmhd.push_back(1);  // ByteRun1
    bmhd.push_back(0);
    put16(bmhd, 0);     // transparent colour
    bmhd.push_back(5);  // 640x200 pixels on a 4:3 screen are 5:12
    bmhd.push_back(12);
    put16(bmhd, static_cast<uint32_t>(width));
    put16(bmhd, static_cast<uint32_t>(height));

    std::vector<uint8_t> cmap;
    int colours = 1 << planes;
    for (int c = 0; c < colours && c < 256; ++c) {
        // With one plane, colour 1 takes entry 15, the white, instead of the palette's second
        // entry. The mask keeps the index inside the 16 entries when there are more colours than
        // that.
        const uint8_t* rgb = kDefaultRgb[planes == 1 && c == 1 ? 15 : c & 15];
        cmap.insert(cmap.end(), rgb, rgb + 3);
    }

    std::vector<uint8_t> body;
    std::vector<uint8_t> planeRow(static_cast<size_t>(rowBytes));
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = pixels + static_cast<size_t>(y) * width;
        for (int k = 0; k < planes; ++k) {
            // Bits are only ever set below, so the buffer must be cleared for each plane; this
            // also leaves the padding bits behind the last pixel zero.
            std::memset(planeRow.data(), 0, planeRow.size());
            for (int x = 0; x < width; ++x) {
                // Plane k carries bit k of the palette index: a pixel of 5 sets its bit in planes
                // 0 and 2.
                bool bit = planes == 1 ? src[x] != 0 : ((src[x] >> k) & 1) != 0;
                if (bit) {
                    // The leftmost pixel is the highest bit of a byte: x = 10 sets 0x20 in byte 1.
                    planeRow[x / 8] = static_cast<uint8_t>(planeRow[x / 8] | (0x80 >> (x % 8)));
                }
            }
            packRow(planeRow.data(), rowBytes, body);
        }
    }

    std::vector<uint8_t> out;
    putId(out, "FORM");
    // Placeholder for the FORM length, filled in once the chunks are appended. The final value
    // leaves out the 8 bytes of "FORM" and the length itself.
    put32(out, 0);
    putId(out, "ILBM");
    putChunk(out, "BMHD", bmhd);
    putChunk(out, "CMAP", cmap);
    putChunk(out, "BODY", body);
    setBe32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

std::string encodeChecked(const uint8_t* pixels, int width, int height, int planes,
                          std::vector<uint8_t>& file) {
    // Must come before encode, which sizes its buffers from these values without checking them.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
        (planes != 1 && planes != 4)) {
        return "unsupported picture size or plane count";
    }
    std::vector<uint8_t> out = encode(pixels, width, height, planes);
    // The game takes the first "BODY" in the file for the body chunk.
    static const char kBody[] = "BODY";
    auto first = std::search(out.begin(), out.end(), kBody, kBody + 4);
    // The body is the last chunk, so its id stands 8 bytes plus the padded body length before the
    // end of the file. A match at a smaller offset is not the chunk id.
    if (first - out.begin() != static_cast<long>(out.size() - 8 - bodyLength(out))) {
        return "the bytes BODY occur before the body chunk";
    }
    if (out.size() > MaxFileSize) {
        return std::to_string(out.size()) + " bytes reach the 64 KB limit of a picture file";
    }
    // `file` is touched only here, so after a refusal the caller still has its old contents.
    file = std::move(out);
    return std::string();
}

std::string readPlanes(const std::vector<uint8_t>& file, int& planes) {
    if (file.size() < 12 || std::memcmp(file.data(), "FORM", 4) != 0 ||
        std::memcmp(file.data() + 8, "ILBM", 4) != 0) {
        return "not an IFF ILBM file";
    }
    size_t pos = 12;
    while (pos + 8 <= file.size()) {
        uint32_t len = be32(file.data() + pos + 4);
        if (std::memcmp(file.data() + pos, "BMHD", 4) == 0) {
            // Both the declared length and the bytes really present must cover the 20 bytes of the
            // header.
            if (len < 20 || pos + 8 + 20 > file.size()) {
                return "BMHD chunk too short";
            }
            planes = file[pos + 8 + 8];
            return std::string();
        }
        // Summed in 64 bits, because a length near 4 GB would wrap around a 32-bit size_t and send
        // the loop backwards.
        uint64_t next = static_cast<uint64_t>(pos) + 8 + len + (len & 1);
        // A chunk that claims to reach past the end of the file stops the search, which then ends
        // as "no BMHD chunk".
        if (next > file.size()) {
            break;
        }
        pos = static_cast<size_t>(next);
    }
    return "no BMHD chunk";
}

}  // namespace ilbm
