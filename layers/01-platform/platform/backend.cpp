// The backend chosen at start-up; the headless one until a program selects another.
#include "platform/backend.h"

#include "platform/backend/headless/headless.h"

namespace backend {

namespace {
const Backend* chosen = nullptr;
}

const Backend& current() {
    return chosen != nullptr ? *chosen : headless::backend;
}

void select(const Backend* b) {
    chosen = b;
}

}  // namespace backend
