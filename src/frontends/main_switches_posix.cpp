/*
 * Supplies the help text's closing line, which points to the man page.
 */
#include "frontends/main_switches.hpp"

namespace frontends {

std::string manual_line() { return "The manual, man 6 facetraglass, tells what each setting takes and does.\n"; }

}  // namespace frontends
