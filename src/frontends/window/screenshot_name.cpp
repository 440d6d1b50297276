/*
 * Tries the numbers upwards through the caller's check, so a gap in the sequence is filled first.
 */
#include "frontends/window/screenshot_name.hpp"

#include <cstdio>

namespace window {

std::string next_screenshot_name(const std::function<bool(const std::string&)>& exists) {
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "facetraglass-%04d.png", n);
        if (!exists(name)) return name;
    }
    return {};
}

}  // namespace window
