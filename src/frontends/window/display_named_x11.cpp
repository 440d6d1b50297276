/*
 * Looks in the environment for an X or Wayland display; a variable set to nothing counts as unset.
 */
#include "frontends/window/display_named.hpp"

#include <cstdlib>

namespace window {

namespace {

bool set_in_environment(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

}  // namespace

bool display_named() { return set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY"); }

}  // namespace window
