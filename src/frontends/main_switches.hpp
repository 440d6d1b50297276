#pragma once
// The two switches of GNU's conventions that facetraglass takes as whole
// arguments, ahead of the old program's first-character rule.
#include <string>

namespace frontends {

enum class MainSwitch { none, help, version };

// The first argument after the program's name that is exactly --help or
// --version, up to a "--"; none when there is no such argument, and then the
// program reads every argument its own way.
MainSwitch main_switch(int argc, const char* const* argv);

// What --help prints: the switches, the keys, and where the settings and the
// manual are.
std::string main_usage();

// --help's last line: where the manual is, as this OS's users find it
// (main_switches_posix.cpp, main_switches_windows.cpp).
std::string manual_line();

}  // namespace frontends
