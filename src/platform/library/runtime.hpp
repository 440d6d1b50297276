#pragma once
// The C run-time library.
#include <cstdint>

#include "platform/machine/busy_passes.hpp"

namespace pc {

int toupper(int c);
std::int32_t time(std::int32_t* timer);
void srand(unsigned seed);
int rand();
int printf(const char* text);
void* malloc(unsigned size);
[[noreturn]] void exit(int status);

// The emulated processor time of one pass of a counted delay loop; the loop's own
// arithmetic runs in the program. A pass does nothing but move the clock on, so here
// it is only counted; the machine puts the passes on its clock at the program's next
// service, serving each deadline a pass reaches at the deadline's own moment.
inline void cpu_pass() { ++detail::unsettled_passes; }
// n passes at once, for a loop whose passes run side by side.
inline void cpu_passes(std::int64_t n) { detail::unsettled_passes += n; }

}  // namespace pc
