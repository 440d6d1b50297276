#pragma once
#include <string>
#include <string_view>

namespace terminal_test {

// What tmux 3.3a with allow-passthrough on sends the terminal outside it, of what
// a pane at cell `col`, `row` (from 0) of it writes, as far as the pixel picture
// goes: a passthrough's body with its ESCs undoubled, the cursor first put at the
// pane's top left as tmux does; sixel and kitty strings of the pane's own dropped,
// as tmux keeps them; the pane's cursor moves kept to itself; the rest (colours,
// clears, synchronised updates) as it is. `dropped` counts the strings it kept.
std::string tmux_passes_on(std::string_view pane, int col, int row, int* dropped = nullptr);

}  // namespace terminal_test
