/*
 * Computes epoch seconds from a calendar date with integer arithmetic alone, consulting no time
 * zone.
 */
#include "platform/clock/clock.hpp"

namespace pc {

std::int64_t civil_to_epoch(const CivilTime& t) {
    // Days from civil, proleptic Gregorian (Howard Hinnant's algorithm).
    const int y = t.year - (t.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March, so a leap day comes last in its year: 1 March gives doy 0, 1
    // January 306.
    const unsigned mp = static_cast<unsigned>(t.month > 2 ? t.month - 3 : t.month + 9);
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(t.day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace pc
