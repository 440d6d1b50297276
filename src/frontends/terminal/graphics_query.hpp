#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/key_decoder.hpp"
#include "frontends/terminal/terminal_writer.hpp"

namespace terminal {

// One write that asks what the terminal draws: kitty's graphics query (a 1 x 1
// image it only checks), XTVERSION, XTSMGRAPHICS's sixel geometry, XTWINOPS's text
// area (14t) and cell size (16t), and last the primary device attributes, which
// every terminal answers, and answers after everything before.
constexpr std::string_view graphics_query =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[>0q"
    "\x1b[?2;1;0S"
    "\x1b[14t"
    "\x1b[16t"
    "\x1b[c";

// The same questions for the terminal outside tmux, through its passthrough, and
// where its cursor is (DECXCPR): tmux puts it at the pane's top left for what it
// passes through, so the answer is where the pane sits. Where tmux passes nothing
// through, nothing answers, not even the attributes.
std::string outer_graphics_query();

// Long enough for the answers to come back over ssh.
constexpr std::int64_t graphics_query_wait_ns = 200'000'000;

// Sends `query` and reads the terminal's input until the device attributes come
// back, `wait_ns` has passed or a signal that ends the run arrives. Everything
// read goes through `decoder`, which keeps the replies; keys typed meanwhile are
// appended to `keys`.
void ask_terminal(int in_fd, TerminalWriter& out, KeyDecoder& decoder, std::vector<pc::KeyInput>& keys,
                  std::string_view query = graphics_query, std::int64_t wait_ns = graphics_query_wait_ns);

}  // namespace terminal
