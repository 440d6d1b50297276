#include "frontends/terminal/cursor_addressing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using terminal::cursor_addressing;
using terminal::cursor_refusal;
using terminal::CursorAddressing;

// Descriptions from Debian's ncurses-base, which every system has.
TEST(CursorAddressing, FromTheTerminalDescription) {
    struct Case {
        const char* term;
        CursorAddressing want;
    };
    const Case cases[] = {
        {nullptr, CursorAddressing::no_terminal_type},
        {"", CursorAddressing::no_terminal_type},
        {"dumb", CursorAddressing::missing},
        {"xterm", CursorAddressing::yes},
        {"xterm-256color", CursorAddressing::yes},
        {"screen", CursorAddressing::yes},
        {"tmux-256color", CursorAddressing::yes},
        {"linux", CursorAddressing::yes},
        {"vt100", CursorAddressing::yes},
        {"no-such-terminal", CursorAddressing::unknown_terminal_type},
        // Names that would lead out of terminfo's directories.
        {"../d/dumb", CursorAddressing::unknown_terminal_type},
        {"/lib/terminfo/x/xterm", CursorAddressing::unknown_terminal_type},
        {"..", CursorAddressing::unknown_terminal_type},
        {"xterm\n", CursorAddressing::unknown_terminal_type},
    };
    for (const Case& c : cases) EXPECT_EQ(cursor_addressing(c.term), c.want) << (c.term ? c.term : "(unset)");
    // Asked again after a refusal, as nothing of the last question stays behind.
    EXPECT_EQ(cursor_addressing("xterm"), CursorAddressing::yes);
}

TEST(CursorAddressing, TheRefusalNamesWhatIsMissing) {
    struct Case {
        CursorAddressing why;
        const char* term;
        std::string want;
    };
    const std::string head = "terminal cannot address the cursor: ";
    const std::string long_name(50, 'a');
    const Case cases[] = {
        {CursorAddressing::no_terminal_type, nullptr, head + "TERM is not set"},
        {CursorAddressing::no_terminal_type, "", head + "TERM is not set"},
        {CursorAddressing::missing, "dumb", head + "TERM=dumb has no cup in terminfo"},
        {CursorAddressing::unknown_terminal_type, "vt-none", head + "TERM=vt-none is not in terminfo"},
        // What TERM holds cannot act on the terminal the line is shown on.
        {CursorAddressing::unknown_terminal_type, "x\x1b]0;owned\a\xc3\xa9",
         head + "TERM=x?]0;owned??? is not in terminfo"},
        {CursorAddressing::unknown_terminal_type, long_name.c_str(),
         head + "TERM=" + std::string(40, 'a') + "... is not in terminfo"},
    };
    for (const Case& c : cases) EXPECT_EQ(cursor_refusal(c.why, c.term), c.want);
}

}  // namespace
