/*
 * Checks how a TERM value is judged for cursor addressing, what a refusal says, and which
 * judgements lead to a refusal. A name, or null for an unset variable, goes in and an enumerator
 * comes out; the message and the yes-or-no decision are then tested from hand-picked enumerators,
 * so those two tests need no terminal description. The first test reads the system's terminfo
 * entries and its results depend on them.
 */
#include "frontends/terminal/cursor_addressing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
        {"no-such-terminal", CursorAddressing::not_described},
        // Names that would lead out of terminfo's directories.
        {"../d/dumb", CursorAddressing::not_described},
        {"/lib/terminfo/x/xterm", CursorAddressing::not_described},
        {"..", CursorAddressing::not_described},
        {"xterm\n", CursorAddressing::not_described},
    };
    // The null row needs its own text, since streaming a null char pointer is undefined.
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
    // Fifty letters against a limit of forty: the message keeps the first 40 and puts three dots
    // for the rest. The string must outlive the table, which holds its c_str().
    const std::string long_name(50, 'a');
    const Case cases[] = {
        {CursorAddressing::no_terminal_type, nullptr, head + "TERM is not set"},
        {CursorAddressing::no_terminal_type, "", head + "TERM is not set"},
        {CursorAddressing::missing, "dumb", head + "TERM=dumb has no cup in terminfo"},
        // What TERM holds cannot act on the terminal the line is shown on.
        {CursorAddressing::missing, "x\x1b]0;owned\a\xc3\xa9", head + "TERM=x?]0;owned??? has no cup in terminfo"},
        {CursorAddressing::missing, long_name.c_str(),
         head + "TERM=" + std::string(40, 'a') + "... has no cup in terminfo"},
    };
    // Replacement goes byte by byte: ESC and BEL become one question mark each, and the two UTF-8
    // bytes of one accented letter become two.
    for (const Case& c : cases) EXPECT_EQ(cursor_refusal(c.why, c.term), c.want);
}

TEST(CursorAddressing, OnlyAMissingTypeOrCupIsRefused) {
    // A type terminfo does not describe is let through, unlike one described without cup.
    const std::pair<CursorAddressing, bool> cases[] = {{CursorAddressing::yes, false},
                                                       {CursorAddressing::not_described, false},
                                                       {CursorAddressing::no_terminal_type, true},
                                                       {CursorAddressing::missing, true}};
    for (const auto& [can, refused] : cases) EXPECT_EQ(terminal::refuses(can), refused) << static_cast<int>(can);
}

}  // namespace
