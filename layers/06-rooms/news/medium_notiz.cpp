// The note pad: the message in plain lines, no sound.
#include "news/internal.h"

namespace news {

namespace {

void place(const Walk& w, int& x, int& y) {
    x = 92 + 8 * w.column;
    y = 62 + 8 * w.line;
}

}  // namespace

const Medium notizMedium = {
    "NOTIZ", 0, 0, {true, true}, place, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace news
