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
// Whole ticks in an interval of nanoseconds (exact, without overflow for centuries).
constexpr std::int64_t ticks_in(std::int64_t ns) {
    const std::int64_t s = ns / 1'000'000'000, r = ns % 1'000'000'000;
    return (s * pit_hz + r * pit_hz / 1'000'000'000) / 65536;
}
// Nanoseconds from the start of an interval to the start of its tick number n.
constexpr std::int64_t ns_of_tick(std::int64_t n) {
    const std::int64_t cycles = n * 65536;
    const std::int64_t s = cycles / pit_hz, rem = cycles % pit_hz;
    return s * 1'000'000'000 + (rem * 1'000'000'000 + pit_hz - 1) / pit_hz;
}
}  // namespace bios_clock

}  // namespace pc
