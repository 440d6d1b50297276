/*
 * Formats capture names and searches upward for a free number.
 */
#include "output/screenshot_name.hpp"

#include <cstdio>

namespace output {

std::string capture_name(int number, std::string_view extension) {
    char name[32];
    std::snprintf(name, sizeof name, "facetraglass-%04d.", number);
    return name + std::string(extension);
}

int next_free_capture_number(int from, const std::function<bool(const std::string&)>& exists) {
    // Either kind takes the number: with 0001.png and 0002.gif there, a search from 0 returns 3.
    for (int n = from < 1 ? 1 : from; n <= last_capture_number; ++n)
        if (!exists(capture_name(n, "png")) && !exists(capture_name(n, "gif"))) return n;
    return 0;
}

}  // namespace output
