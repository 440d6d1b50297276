#pragma once
#include <string_view>

#include "platform/machine/machine.hpp"

namespace pc {

// Standard output as the DOS console shows it: written at the BIOS cursor of the
// text or graphics screen, a line feed as CR LF, scrolling at the bottom.
void console_write(Machine& m, std::string_view text);

}  // namespace pc
