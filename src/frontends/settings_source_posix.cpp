/*
 * Looks settings up in the environment alone; an unset name gives null.
 */
#include <cstdlib>

#include "frontends/settings_source.hpp"

namespace frontends {

settings::GetEnv settings_source() {
    return [](const char* name) { return std::getenv(name); };
}

const char* settings_source_elsewhere() { return ""; }

}  // namespace frontends
