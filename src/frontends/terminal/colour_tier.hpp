#pragma once
#include <cstdint>
#include <string>

#include "settings/settings_values.hpp"

namespace terminal {

// How many colours the terminal is asked to show: FACETRAGLASS_COLORS, else
// what COLORTERM and TERM say (parsed with the other settings).
using ColourTier = settings::ColourTier;

// The colour the terminal is sent for 0x00RRGGBB: the colour itself (24-bit), an
// index 16..255 of the 6x6x6 cube or the grey ramp (256), or the number 0..15 of
// the nearest of the PC's 16 standard colours (16).
std::uint32_t terminal_colour(ColourTier tier, std::uint32_t rgb);

// The RGB of a 256-colour index 16..255 as xterm defines it.
std::uint32_t xterm256_rgb(int index);

// Appends one SGR sequence setting the foreground and/or background to colours
// made by terminal_colour. Nothing when neither is set.
void append_colours(std::string& out, ColourTier tier, bool set_fg, std::uint32_t fg, bool set_bg, std::uint32_t bg);

}  // namespace terminal
