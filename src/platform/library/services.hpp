#pragma once
// The PC services a DOS program of the period calls: the graphics library, the
// console library, the BIOS through int86, and the run-time library. This is
// everything the program sees of the machine.
#include "platform/library/bios.hpp"
#include "platform/library/console.hpp"
#include "platform/library/graphics_library.hpp"
#include "platform/library/runtime.hpp"
