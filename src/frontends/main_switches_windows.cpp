#include "frontends/main_switches.hpp"

namespace frontends {

// Windows has no man: the zip and the installer put the README beside the program,
// as README.txt (packaging/windows). Standard output's text mode ends the line
// with CRLF, as every other line.
std::string manual_line() { return "README.txt, beside facetraglass.exe, tells what each setting takes and does.\n"; }

}  // namespace frontends
