// Time of our PC, from the backend's clock (real in the window, virtual when headless).
#include "platform/clock.h"

#include <ctime>

#include "platform/backend.h"

namespace pcclock {

uint32_t millis() {
    return backend::current().millis();
}

void delay(uint32_t ms) {
    backend::current().delay(ms);
}

DateTime now() {
    uint32_t ms = millis();
    std::time_t t = static_cast<std::time_t>(backend::current().startTime() + ms / 1000);
    std::tm local{};
    gmtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.weekday = local.tm_wday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    d.hundredths = static_cast<int>(ms % 1000) / 10;
    return d;
}

}  // namespace pcclock
