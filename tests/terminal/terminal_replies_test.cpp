// The terminal's answers to the graphics queries, among keys: each is read into
// what it says and none of its bytes becomes a key, however it is cut, however
// long or broken it is; the keys around them come through.
#include "frontends/terminal/terminal_replies.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/key_decoder.hpp"

namespace {

using terminal::KeyDecoder;
using terminal::TerminalReplies;

// Times are handed to the decoder as numbers, so the tests step past the Esc wait without
// sleeping.
constexpr std::int64_t wait = KeyDecoder::esc_wait_ns;

// The ASCII of each key that came out, '?' for one without.
std::string typed(const std::vector<pc::KeyInput>& keys) {
    // A key with no printable character, such as an arrow, becomes '?' and Esc becomes 'E'. No
    // case types a real '?' or 'E', so the marks can't be mistaken for keys.
    std::string s;
    for (const pc::KeyInput& k : keys) {
        const auto stroke = pc::keystroke_of(k);
        s += stroke && stroke->ascii >= 0x20 && stroke->ascii < 0x7F ? static_cast<char>(stroke->ascii)
             : stroke && stroke->ascii == 0x1B                       ? 'E'
                                                                     : '?';
    }
    return s;
}

struct Fed {
    std::string keys;
    TerminalReplies replies;
};

// In one read, or a byte a read with no pause, then the wait for a tail.
Fed feed(const std::string& bytes, bool bytewise) {
    // A new decoder for each call, so no reply or half-read sequence passes from one case to the
    // next.
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    if (bytewise)
        for (const char c : bytes) d.feed(std::string_view(&c, 1), 0, out);
    else
        d.feed(bytes, 0, out);
    // Moves the clock a full wait past the last byte. This settles what is still open: a lone Esc
    // has to come out as a key, a reply cut off has to be dropped.
    d.flush_stale(wait, out);
    return {typed(out), d.replies()};
}

// Fields a case leaves out expect the reply to be absent: false, 0 or empty. The rows are filled
// by position, so a field added in the middle would shift the values after it. Sizes stand width
// first here, while the terminal sends height first: 4;533;720t means area_w 720 and area_h 533.
struct ReplyCase {
    const char* name;
    std::string bytes;
    std::string keys;  // what comes out as keys
    bool attributes = false, sixel = false, kitty = false;
    std::string version = {};
    int cell_w = 0, cell_h = 0, area_w = 0, area_h = 0, max_w = 0, max_h = 0;
    int cursor_row = 0, cursor_col = 0;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class Replies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Replies, AreReadAndNeverKeys) {
    const ReplyCase& c = GetParam();
    // A byte a read puts a cut at each place in the sequence, so the result must not depend on
    // where reads end.
    for (const bool bytewise : {false, true}) {
        const Fed f = feed(c.bytes, bytewise);
        SCOPED_TRACE(bytewise ? "a byte a read" : "one read");
        EXPECT_EQ(f.keys, c.keys);
        EXPECT_EQ(f.replies.attributes, c.attributes);
        EXPECT_EQ(f.replies.sixel, c.sixel);
        EXPECT_EQ(f.replies.kitty, c.kitty);
        EXPECT_EQ(f.replies.version, c.version);
        EXPECT_EQ(f.replies.cell_w, c.cell_w);
        EXPECT_EQ(f.replies.cell_h, c.cell_h);
        EXPECT_EQ(f.replies.area_w, c.area_w);
        EXPECT_EQ(f.replies.area_h, c.area_h);
        EXPECT_EQ(f.replies.sixel_max_w, c.max_w);
        EXPECT_EQ(f.replies.sixel_max_h, c.max_h);
        EXPECT_EQ(f.replies.cursor_row, c.cursor_row);
        EXPECT_EQ(f.replies.cursor_col, c.cursor_col);
    }
}

// Five answers in a row: the version, the largest sixel image, the text area, the cell, and the
// attributes, whose 4 is what reports sixel.
const std::string xterm_vt340 =
    "\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;1000;1000S\x1b[4;533;720t\x1b[6;13;6t\x1b[?63;1;2;3;4;6;9;15;16;22;29c";
// The attributes hold no 4 and end in an empty parameter; kitty is reported by the OK of the first
// answer.
const std::string kitty_answers = "\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[4;546;720t\x1b[6;13;6t\x1b[?62;c";
const std::string long_attributes = "\x1b[?65;1;2;3;4;6;7;8;9;15;18;21;22;28;29;42;44;45;46;52c";

// Close neighbours are set side by side: 1;2R is a key without the '?' and a cursor place with it,
// and 6;5~ is a key though 6;13;6t is a cell size. A middle number other than 0, as in ?1;3;0S,
// leaves the sixel limits at 0. Too large a number is held at 999999. The literal with \x01 is
// split because a following b would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Replies,
    ::testing::Values(
        ReplyCase{"xterm_as_vt340", xterm_vt340, "", true, true, false, "XTerm(379)", 6, 13, 720, 533, 1000, 1000},
        ReplyCase{"kitty", kitty_answers, "", true, false, true, "kitty(0.26.5)", 6, 13, 720, 546},
        ReplyCase{"keys_around_replies", "ab" + xterm_vt340 + "cd", "abcd", true, true, false, "XTerm(379)", 6, 13, 720,
                  533, 1000, 1000},
        ReplyCase{"attributes_longer_than_any_key", "x" + long_attributes + "y", "xy", true, true},
        ReplyCase{"attributes_without_sixel", "\x1b[?1;2c", "", true, false},
        ReplyCase{"tmux", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", "", true, false, false, "tmux 3.3a"},
        ReplyCase{"xterm_through_tmux_with_its_cursor",
                  "\x1b[?2;62;1R\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;720;546S\x1b[?63;1;2;4;6;9;15;16;22;28c", "", true,
                  true, false, "XTerm(379)", 0, 0, 0, 0, 720, 546, 2, 62},
        ReplyCase{"cursor_without_page", "\x1b[?7;9R", "", false, false, false, "", 0, 0, 0, 0, 0, 0, 7, 9},
        ReplyCase{"cursor_at_no_place", "\x1b[?0;0R", ""}, ReplyCase{"shift_f3_stays_a_key", "\x1b[1;2R", "?"},
        ReplyCase{"mlterm_geometry_refused", "\x1b[?1;3;0S\x1b[6;16;8t\x1b[?63;4c", "", true, true, false, "", 8, 16},
        ReplyCase{"kitty_refusal", "\x1b_Gi=31;ENOENT:unsupported\x1b\\", ""},
        ReplyCase{"strings_ended_by_bel", "\x1bP>|foot(1.13.1)\a\x1b]11;rgb:0000/0000/0000\aq", "q", false, false,
                  false, "foot(1.13.1)"},
        ReplyCase{"version_cut_to_printable",
                  "\x1bP>|a\x01"
                  "b\x1b\\",
                  "", false, false, false, "ab"},
        ReplyCase{"cut_off_reply_dropped", "\x1b_Gi=31;O", ""},
        ReplyCase{"cut_off_attributes_dropped", "\x1b[?62;4", ""},
        ReplyCase{"huge_string_dropped_to_its_end", "\x1bP>|" + std::string(5000, 'z') + "\x1b\\k", "k"},
        ReplyCase{"huge_csi_dropped_to_its_end", "\x1b[?" + std::string(3000, '9') + "cm", "m"},
        ReplyCase{"huge_numbers_held", "\x1b[6;99999999999;7t", "", false, false, false, "", 7, 999999},
        ReplyCase{"string_ended_by_another_escape", "\x1bP>|x\x1b[A", "?", false, false, false, "x"},
        ReplyCase{"esc_alone_stays_esc", "\x1b", "E"}, ReplyCase{"alt_p_alone_stays_a_key", "\x1bP", "?"},
        ReplyCase{"keys_of_csi_stay_keys", "\x1b[6;5~\x1b[4;2~\x1b[A", "???"}),
    case_name::by(&ReplyCase::name));

// A reply split over reads with pauses shorter than the Esc wait is read whole,
// and the keys after it come through.
TEST(Replies, SplitOverReadsWithPauses) {
    // The 85 bytes come in 13 reads, half a wait apart. The attributes alone take five reads, two
    // whole waits from their Esc to their end, so a wait counted from the Esc would cut them off.
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    const std::string all = xterm_vt340 + "z";
    std::int64_t now = 0;
    for (std::size_t i = 0; i < all.size(); i += 7, now += wait / 2) {
        // Runs before the new bytes go in, so the decoder is asked about a half-read reply at each
        // pause and has to keep it.
        d.flush_stale(now, out);
        d.feed(std::string_view(all).substr(i, 7), now, out);
    }
    // The last read holds only the z; by now more than a full wait has passed since it, so nothing
    // can still be pending when the keys are compared.
    d.flush_stale(now + wait, out);
    EXPECT_EQ(typed(out), "z");
    EXPECT_TRUE(d.replies().sixel);
    EXPECT_EQ(d.replies().version, "XTerm(379)");
}

}  // namespace
