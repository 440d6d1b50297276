// What goes through tmux to the terminal outside it: the body whole, every ESC in
// it doubled, so that tmux ends the passthrough only at its own ESC '\'.
#include "frontends/terminal/tmux_passthrough.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tmux_model.hpp"

namespace {

TEST(TmuxPassthrough, DoublesEveryEscOfTheBody) {
    const struct {
        const char* name;
        std::string body, want;
    } cases[] = {
        {"empty", "", "\x1bPtmux;\x1b\\"},
        {"no escape", "abc", "\x1bPtmux;abc\x1b\\"},
        {"a cursor move", "\x1b[3;4H", "\x1bPtmux;\x1b\x1b[3;4H\x1b\\"},
        {"a sixel image", "\x1bP0;1q#1!4~\x1b\\", "\x1bPtmux;\x1b\x1bP0;1q#1!4~\x1b\x1b\\\x1b\\"},
        {"escapes side by side", "\x1b\x1b", "\x1bPtmux;\x1b\x1b\x1b\x1b\x1b\\"},
        {"an escape last", "x\x1b", "\x1bPtmux;x\x1b\x1b\x1b\\"},
    };
    for (const auto& c : cases) {
        std::string out = "before";
        terminal::append_through_tmux(out, c.body);
        EXPECT_EQ(out, "before" + c.want) << c.name;
        // tmux takes back the body, at the pane's corner.
        EXPECT_EQ(terminal_test::tmux_passes_on(c.want, 2, 1), "\x1b[2;3H" + c.body) << c.name;
    }
}

}  // namespace
