#pragma once
#include <string>
#include <string_view>

namespace terminal {

// tmux hands the body of `ESC P tmux; ... ESC \` to the terminal outside it, with
// every ESC of the body doubled, where `allow-passthrough` is on, and drops it
// where it is off. Sequences tmux keeps from the outer terminal (sixel, kitty's
// images) reach it only this way.
void append_through_tmux(std::string& out, std::string_view body);

// After a passthrough cut short and ended: what ends, in the outer terminal, the
// image string tmux passed on in part.
constexpr std::string_view tmux_cut_terminator = "\x1bPtmux;\x1b\x1b\\\x1b\\";

}  // namespace terminal
