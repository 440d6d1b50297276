#pragma once
#include <cstdint>

namespace pc {

// A calendar date and time of day, as given by FACETRAGLASS_CLOCK.
struct CivilTime {
    int year = 1990, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Seconds since 1970-01-01T00:00:00 of a civil time read as UTC.
std::int64_t civil_to_epoch(const CivilTime& t);

// BIOS timer: 1,193,182 / 65,536 ticks a second, 1,573,040 ticks a day.
namespace bios_clock {
constexpr std::int64_t pit_hz = 1193182;
constexpr std::int64_t ticks_per_day = 0x1800B0;
// Whole ticks in an interval of nanoseconds.
constexpr std::int64_t ticks_in(std::int64_t ns) {
    return static_cast<std::int64_t>((static_cast<__int128>(ns) * pit_hz) / (static_cast<__int128>(65536) * 1000000000));
}
// Nanoseconds from the start of an interval to the start of its tick number n.
constexpr std::int64_t ns_of_tick(std::int64_t n) {
    return static_cast<std::int64_t>((static_cast<__int128>(n) * 65536 * 1000000000 + pit_hz - 1) / pit_hz);
}
}  // namespace bios_clock

}  // namespace pc
