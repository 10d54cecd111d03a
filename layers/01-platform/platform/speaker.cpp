// The PC speaker; the backend turns it into sound (or a log line when headless).
#include "platform/speaker.h"

#include "platform/backend.h"

namespace speaker {

namespace {
uint32_t hzNow = 0;
}

void sound(uint32_t hz) {
    hzNow = hz;
    backend::current().sound(hz);
}

void noSound() {
    hzNow = 0;
    backend::current().sound(0);
}

uint32_t currentHz() {
    return hzNow;
}

}  // namespace speaker
