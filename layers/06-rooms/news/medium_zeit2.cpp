// The second newspaper page: one text over the whole width, no sound.
#include "news/internal.h"

namespace news {

namespace {

void place(const Walk& w, int& x, int& y) {
    x = newspaperX(w);
    y = 60 + 8 * w.line;
}

}  // namespace

const Medium zeit2Medium = {
    "ZEIT2", 0, 1, {true, false}, place, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace news
