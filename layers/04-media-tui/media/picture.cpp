// Picture files: the BODY of an IFF ILBM file decoded with ByteRun1 straight into display memory.
#include <algorithm>

#include "media/media.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"

namespace media {

namespace {

constexpr int Rows = 200;
constexpr int RowBytes = 80;
constexpr int EgaPlanes = 4;
constexpr uint32_t EgaPageBytes = 0x4000;
constexpr uint32_t BankBytes = 0x2000;
constexpr int HercLineBytes = 90;
constexpr int HercLeftBytes = 6;  // 48 pixels from the left edge of the 720-pixel line

enum class Target { Ega, Cga, Hercules };

// The read position runs through the loaded bytes; running out stops the picture.
struct Reader {
    const std::vector<uint8_t>& data;
    size_t pos;
    bool next(uint8_t& b) {
        if (pos >= data.size()) {
            return false;
        }
        b = data[pos++];
        return true;
    }
};

struct Destination {
    Target target;
    uint8_t mapMask;
    void write(uint32_t offset, uint8_t value) const {
        switch (target) {
            case Target::Ega:
                graph::egaWrite(offset, mapMask, value);
                break;
            case Target::Cga:
                graph::cgaWrite(offset, value);
                break;
            case Target::Hercules:
                graph::hercWrite(offset, value);
                break;
        }
    }
};

// One row of 80 bytes in ByteRun1. A run that carries the count past 80 goes on into the next
// bytes of display memory: the row end is no limit for a run. Value-0 runs only skip, because
// the target was cleared. False when the data ran out.
bool decodeRow(Reader& in, const Destination& dst, uint32_t offset) {
    int done = 0;
    while (done < RowBytes) {
        uint8_t c = 0;
        if (!in.next(c)) {
            return false;
        }
        if (c < 128) {
            int count = c + 1;
            for (int i = 0; i < count; ++i) {
                uint8_t v = 0;
                if (!in.next(v)) {
                    return false;
                }
                dst.write(offset++, v);
            }
            done += count;
        } else {
            int count = 256 - c + 1;
            uint8_t v = 0;
            if (!in.next(v)) {
                return false;
            }
            if (v != 0) {
                for (int i = 0; i < count; ++i) {
                    dst.write(offset + i, v);
                }
            }
            offset += count;
            done += count;
        }
    }
    return true;
}

// Position of the pixel data: 8 bytes behind the first "BODY"; false without one.
bool findBody(const std::vector<uint8_t>& file, size_t& pos) {
    static const uint8_t kBody[4] = {'B', 'O', 'D', 'Y'};
    auto it = std::search(file.begin(), file.end(), kBody, kBody + 4);
    if (it == file.end()) {
        return false;
    }
    pos = static_cast<size_t>(it - file.begin()) + 8;
    return true;
}

Target monoTarget() {
    return graph::currentCard() == graph::HerculesCard ? Target::Hercules : Target::Cga;
}

}  // namespace

void decodePicture(const std::vector<uint8_t>& file, bool monoLayout) {
    graph::clearViewPort();
    size_t pos = 0;
    if (!findBody(file, pos)) {
        return;
    }
    Reader in{file, pos};
    if (!monoLayout) {
        uint32_t page = static_cast<uint32_t>(graph::getActivePage()) * EgaPageBytes;
        for (int r = 0; r < Rows; ++r) {
            uint32_t rowStart = page + static_cast<uint32_t>(r) * RowBytes;
            for (int k = 0; k < EgaPlanes; ++k) {
                Destination dst{Target::Ega, static_cast<uint8_t>(1 << k)};
                if (!decodeRow(in, dst, rowStart)) {
                    return;
                }
            }
        }
        return;
    }
    Target target = monoTarget();
    Destination dst{target, 0};
    for (int r = 0; r < Rows; ++r) {
        uint32_t rowStart = 0;
        if (target == Target::Hercules) {
            rowStart = static_cast<uint32_t>(r % 4) * BankBytes +
                       static_cast<uint32_t>(r / 4) * HercLineBytes + HercLeftBytes;
        } else {
            rowStart =
                static_cast<uint32_t>(r % 2) * BankBytes + static_cast<uint32_t>(r / 2) * RowBytes;
        }
        if (!decodeRow(in, dst, rowStart)) {
            return;
        }
    }
}

void showPicture(const std::string& path, bool monoLayout) {
    std::vector<uint8_t> file;
    if (dosfs::readAll(path, file) != dosfs::ioOk) {
        graph::clearViewPort();
        host::diagnostic("Bilddatei fehlt: " + path);
        return;
    }
    decodePicture(file, monoLayout);
}

}  // namespace media
