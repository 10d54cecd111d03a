// Time of our PC: milliseconds since start, delays, the seconds clock, date and time of day.
#pragma once

#include <cstdint>

namespace pcclock {

uint32_t millis();        // milliseconds since the program started (virtual when headless)
void delay(uint32_t ms);  // waits; the backend pumps events and presents meanwhile

struct DateTime {
    int year, month, day, weekday;  // weekday 0 = Sunday
    int hour, minute, second, hundredths;
};
DateTime now();  // system date and time (virtual when headless: a fixed start + millis)

}  // namespace pcclock
