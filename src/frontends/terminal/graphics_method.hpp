#pragma once
#include "frontends/terminal/terminal_replies.hpp"
#include "settings/settings_values.hpp"

namespace terminal {

// How the graphics picture reaches a terminal.
enum class PixelMethod {
    blocks,         // half blocks: the terminal shows no pixels of ours
    sixel_changes,  // sixel, then only the changed pixels in transparent whole-cell boxes
    sixel_frames,   // sixel, the whole picture whenever it changed (transparent boxes do not compose)
    kitty,          // kitty's graphics protocol
};

// The method for a terminal by what it answered. Only a terminal that answered
// the device attributes gets pixels; tmux, which keeps images from the terminal
// outside it, gets half blocks. Transparent sixel boxes compose right in xterm and
// foot, named by XTVERSION; every other sixel terminal gets whole frames.
PixelMethod choose_method(settings::TerminalGraphics setting, const TerminalReplies& replies);

// Whether the terminal that answered is tmux. By XTVERSION, which names it, and
// never by TMUX in the environment, which comes along over ssh from a tmux on the
// other side; tmux's device attributes (VT100 with AVO) are those of many
// terminals and say nothing.
bool inside_tmux(const TerminalReplies& replies);

// One cell's size in pixels; 0 x 0 when unknown.
struct CellPixels {
    int w = 0;
    int h = 0;
    friend bool operator==(const CellPixels&, const CellPixels&) = default;
};

// From the terminal's size in pixels (TIOCGWINSZ; xterm's counts its border, so
// the division rounds down), else from the cell size it reported, else from its
// text area. Through tmux the outer terminal's cell size comes first, as tmux
// makes up a pane's pixels where it does not know them, and the outer text area
// is not the pane's.
CellPixels cell_pixels(int xpixel, int ypixel, int cols, int rows, const TerminalReplies& replies,
                       bool through_tmux = false);

}  // namespace terminal
