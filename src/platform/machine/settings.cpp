/*
 * Reads the host's clock as local time, with the date held to 1980 through 2099.
 */
#include "platform/machine/settings.hpp"

#include <ctime>

namespace pc {

CivilTime host_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0; a leap second, 60, becomes 59.
    CivilTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
    if (t.year < 1980) t = CivilTime{1980, 1, 1, t.hour, t.minute, t.second};
    if (t.year > 2099) t = CivilTime{2099, 12, 31, t.hour, t.minute, t.second};
    return t;
}

}  // namespace pc
