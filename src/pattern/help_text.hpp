#pragma once
// The help window's lines: each centred on row height x k of the window's column.

struct HelpLine {
    int k;
    const char* text;
};

inline constexpr HelpLine HELP_LINES[] = {
    {9, "Active Keys/Results"},
    {13, "i/I Show This Window"},
    {15, "b/B Change Background Color"},
    {17, "t/T Change Line Thickness"},
    {19, "c/C Clear Screen"},
    {21, "s/S Change Line Style"},
    {23, "p/P Pause (B/B Active During Pause)"},
    {25, "0-9 Control Speed"},
    {29, "ESC -- End This Idiocy"},
};
