#pragma once
// The C run-time library.
#include <cstdint>

namespace pc {

int toupper(int c);
std::int32_t time(std::int32_t* timer);
void srand(unsigned seed);
int rand();
int printf(const char* text);
void* malloc(unsigned size);
[[noreturn]] void exit(int status);

// The emulated processor time of one pass of a counted delay loop; the loop's own
// arithmetic runs in the program.
void cpu_pass();

}  // namespace pc
