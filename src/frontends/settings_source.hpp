#pragma once
// Where the settings are looked up by name: the environment, and on Windows
// then the registry, where a Windows user keeps a program's settings.
#include "settings/settings_table.hpp"

namespace frontends {

// A lookup for settings::settings_from_environment. What it returns stays valid
// as long as the process does.
settings::GetEnv settings_source();

// Where settings_source looks besides the environment, for --help; empty when it
// looks nowhere else.
const char* settings_source_elsewhere();

}  // namespace frontends
