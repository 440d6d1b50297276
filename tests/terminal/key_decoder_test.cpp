// The dispatching decoder: bytes in, keys out, as the PC's keyboard then stores
// them; items split across reads, and the wait for a lone ESC. Each grammar has
// its own table of cases beside its file.
#include "frontends/terminal/key_decoder.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::KeyDecoder;

// Times given to the decoder are in nanoseconds, so 100 * ms is a tenth of a second.
constexpr std::int64_t ms = 1'000'000;

// What reaches the type-ahead buffer: a keystroke, or the break key.
struct KeyEvent {
    // When this is set, the keystroke below is left at its default and show() does not read it.
    bool is_break = false;
    pc::Keystroke key;
};

// Takes the scan code first, the order in which show() prints, while pc::Keystroke is filled with
// the character first.
KeyEvent key(std::uint8_t scan, std::uint8_t ascii) { return KeyEvent{false, pc::Keystroke{ascii, scan}}; }
KeyEvent brk() { return KeyEvent{true, {}}; }

// Break is asked about before keystroke_of, so it gets its own marker. An input that is neither a
// break nor has a keystroke leaves nothing in the result.
std::vector<KeyEvent> stored(const std::vector<pc::KeyInput>& inputs) {
    std::vector<KeyEvent> out;
    for (const pc::KeyInput& k : inputs) {
        if (pc::is_break(k))
            out.push_back(brk());
        else if (const auto s = pc::keystroke_of(k))
            out.push_back(KeyEvent{false, *s});
    }
    return out;
}

// Turning lists into text lets the tests compare plain strings and makes a failure readable: the
// letter i is [17/69], and an empty list is an empty string.
std::string show(const std::vector<KeyEvent>& v) {
    std::string s;
    char buf[32];
    for (const KeyEvent& e : v) {
        if (e.is_break)
            s += "[break]";
        else {
            std::snprintf(buf, sizeof buf, "[%02X/%02X]", e.key.scan, e.key.ascii);
            s += buf;
        }
    }
    return s;
}
std::string show(const std::vector<pc::KeyInput>& v) { return show(stored(v)); }

// Everything the bytes mean, including a tail taken after the wait.
std::vector<KeyEvent> decode_all(const std::string& bytes) {
    // A fresh decoder for every call, so no unfinished bytes pass from one case to the next.
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    d.feed(bytes, 0, out);
    // The bytes came in at time 0, so this is the first moment at which a waiting tail may be
    // taken. Without it the lone_esc case would still be pending and give no key.
    d.flush_stale(KeyDecoder::esc_wait_ns, out);
    return stored(out);
}

// The text in what becomes the test's name through case_name::by, so two rows must still differ
// after sanitising; GoogleTest does not accept duplicate names in a suite.
struct Case {
    const char* what;
    std::string bytes;
    std::vector<KeyEvent> want;
};

// GoogleTest finds this by its argument's type and uses it in place of its default printing, so
// that the report of a failed case shows the input with its control bytes escaped.
void PrintTo(const Case& c, std::ostream* os) { *os << testing::PrintToString(c.bytes); }

class KeySequences : public ::testing::TestWithParam<Case> {};

TEST_P(KeySequences, BecomeThePcKeystrokes) {
    const Case& c = GetParam();
    EXPECT_EQ(show(decode_all(c.bytes)), show(c.want));
}

// A byte that can continue a hex escape needs a split literal: "\x1b" followed by "1" in one
// literal would be read as a single longer escape. The NUL for Ctrl+@ needs a counted string,
// since a literal would end at it and give no bytes. Expected keys are scan code then character:
// 1;5D after CSI carries modifier 5, so it is Ctrl+Left, 73/E0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequences,
    ::testing::Values(
        // Printable characters and control bytes.
        Case{"letter", "i", {key(0x17, 'i')}}, Case{"capital", "P", {key(0x19, 'P')}},
        Case{"digit", "9", {key(0x0A, '9')}}, Case{"space", " ", {key(0x39, ' ')}},
        Case{"punctuation", "?", {key(0x35, '?')}}, Case{"enter", "\r", {key(0x1C, 0x0D)}},
        Case{"tab", "\t", {key(0x0F, 0x09)}}, Case{"backspace_del", "\x7f", {key(0x0E, 0x08)}},
        Case{"backspace_bs", "\x08", {key(0x0E, 0x08)}}, Case{"ctrl_a", "\x01", {key(0x1E, 0x01)}},
        Case{"ctrl_z", "\x1a", {key(0x2C, 0x1A)}}, Case{"ctrl_at", std::string(1, '\0'), {key(0x03, 0x00)}},
        Case{"ctrl_c_is_break", "\x03", {brk()}},
        Case{"several", "ab1", {key(0x1E, 'a'), key(0x30, 'b'), key(0x02, '1')}},
        // Cursor and editing keys, CSI and SS3 forms.
        Case{"up", "\x1b[A", {key(0x48, 0xE0)}}, Case{"down_ss3", "\x1bOB", {key(0x50, 0xE0)}},
        Case{"right", "\x1b[C", {key(0x4D, 0xE0)}}, Case{"left", "\x1b[D", {key(0x4B, 0xE0)}},
        Case{"home_H", "\x1b[H", {key(0x47, 0xE0)}}, Case{"home_tilde", "\x1b[1~", {key(0x47, 0xE0)}},
        Case{"end_F", "\x1b[F", {key(0x4F, 0xE0)}}, Case{"end_tilde", "\x1b[4~", {key(0x4F, 0xE0)}},
        Case{"ins", "\x1b[2~", {key(0x52, 0xE0)}}, Case{"del", "\x1b[3~", {key(0x53, 0xE0)}},
        Case{"pgup", "\x1b[5~", {key(0x49, 0xE0)}}, Case{"pgdn", "\x1b[6~", {key(0x51, 0xE0)}},
        // Modifiers: 2 Shift, 3 Alt, 5 Ctrl.
        Case{"ctrl_left", "\x1b[1;5D", {key(0x73, 0xE0)}}, Case{"alt_up", "\x1b[1;3A", {key(0x98, 0x00)}},
        Case{"ctrl_home", "\x1b[1;5H", {key(0x77, 0xE0)}}, Case{"ctrl_pgdn", "\x1b[6;5~", {key(0x76, 0xE0)}},
        Case{"shift_tab", "\x1b[Z", {key(0x0F, 0x00)}},
        // Function keys.
        Case{"f1_ss3", "\x1bOP", {key(0x3B, 0)}}, Case{"f4_ss3", "\x1bOS", {key(0x3E, 0)}},
        Case{"f1_tilde", "\x1b[11~", {key(0x3B, 0)}}, Case{"f5", "\x1b[15~", {key(0x3F, 0)}},
        Case{"f6", "\x1b[17~", {key(0x40, 0)}}, Case{"f10", "\x1b[21~", {key(0x44, 0)}},
        Case{"f11", "\x1b[23~", {key(0x85, 0)}}, Case{"f12", "\x1b[24~", {key(0x86, 0)}},
        Case{"shift_f1", "\x1b[1;2P", {key(0x54, 0)}}, Case{"ctrl_f5", "\x1b[15;5~", {key(0x62, 0)}},
        Case{"alt_f10", "\x1b[21;3~", {key(0x71, 0)}}, Case{"shift_f12", "\x1b[24;2~", {key(0x88, 0)}},
        Case{"old_xterm_shift_f1", "\x1bO2P", {key(0x54, 0)}}, Case{"linux_f3", "\x1b[[C", {key(0x3D, 0)}},
        // Alt with a key: ESC then the key.
        Case{"alt_x", "\x1bx", {key(0x2D, 0)}},
        Case{"alt_1",
             "\x1b"
             "1",
             {key(0x78, 0)}},
        Case{"esc_then_esc", "\x1b\x1b", {key(0x01, 0x1B), key(0x01, 0x1B)}},
        // Lone ESC, after the wait.
        Case{"lone_esc", "\x1b", {key(0x01, 0x1B)}},
        // UTF-8 to code page 437 (typed as Alt+keypad entries, scan 0), or dropped.
        Case{"e_acute", "\xc3\xa9", {key(0x00, 0x82)}}, Case{"box_double", "\xe2\x95\x94", {key(0x00, 0xC9)}},
        Case{"no_cp437", "\xe2\x82\xac", {}}, Case{"emoji_dropped", "\xf0\x9f\x98\x80x", {key(0x2D, 'x')}},
        Case{"stray_continuation",
             "\x80"
             "a",
             {key(0x1E, 'a')}},
        // Sequences that are no keys are swallowed whole.
        Case{"unknown_csi", "\x1b[99~a", {key(0x1E, 'a')}}, Case{"mouse", "\x1b[<0;3;4Ma", {key(0x1E, 'a')}},
        Case{"focus", "\x1b[I", {}},
        // Numbers no key has: swallowed, not overflowed.
        Case{"huge_number", "\x1b[99999999999999999999~a", {key(0x1E, 'a')}},
        Case{"huge_modifier", "\x1b[1;99999999999999999999Aa", {key(0x1E, 'a')}},
        // Each item is read by its own grammar, one after the other.
        Case{"one_after_another",
             "\x1b[Ab\x1bOP\x1b[[Bc\xc3\xa9\x1bx",
             {key(0x48, 0xE0), key(0x30, 'b'), key(0x3B, 0), key(0x3C, 0), key(0x2E, 'c'), key(0x00, 0x82),
              key(0x2D, 0)}},
        Case{"broken_utf8_keeps_the_next_key",
             "\xe2"
             "a",
             {key(0x1E, 'a')}}),
    case_name::by(&Case::what));

// The wait ends exactly at arrival plus esc_wait_ns: one nanosecond earlier nothing comes out, and
// at that time the Esc key does. flush_due() tells a caller when to come back, and is empty again
// once nothing is pending.
TEST(KeyDecoderWaiting, ALoneEscWaitsThenCounts) {
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    d.feed("\x1b", 100 * ms, out);
    EXPECT_TRUE(out.empty());
    // Stops the test here if there is no due time, because the next line dereferences it.
    ASSERT_TRUE(d.flush_due().has_value());
    EXPECT_EQ(*d.flush_due(), 100 * ms + KeyDecoder::esc_wait_ns);
    d.flush_stale(100 * ms + KeyDecoder::esc_wait_ns - 1, out);
    EXPECT_TRUE(out.empty());
    d.flush_stale(100 * ms + KeyDecoder::esc_wait_ns, out);
    EXPECT_EQ(show(out), show({key(0x01, 0x1B)}));
    EXPECT_FALSE(d.flush_due().has_value());
}

// The seven bytes are cut at each of the six inner places, so the first read may end after ESC,
// after the bracket or within the numbers. The first part must give no key yet, and the second
// must complete Ctrl+F5 without leaving a due time behind.
TEST(KeyDecoderWaiting, ASequenceSplitAcrossReadsIsOneKey) {
    const std::string seq = "\x1b[15;5~";
    for (std::size_t cut = 1; cut < seq.size(); ++cut) {
        KeyDecoder d;
        std::vector<pc::KeyInput> out;
        d.feed(seq.substr(0, cut), 0, out);
        EXPECT_TRUE(out.empty()) << cut;
        d.feed(seq.substr(cut), 5 * ms, out);
        EXPECT_EQ(show(out), show({key(0x62, 0)})) << cut;
        EXPECT_FALSE(d.flush_due().has_value());
    }
}

// The first byte alone is an unfinished character and has to be held. Joined with the second it is
// U+00E9, which code page 437 has at 0x82.
TEST(KeyDecoderWaiting, SplitUtf8IsOneCharacter) {
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    d.feed("\xc3", 0, out);
    d.feed("\xa9", 1 * ms, out);
    EXPECT_EQ(show(out), show({key(0x00, 0x82)}));
}

// Unlike a lone ESC, an unfinished CSI sequence yields nothing when its time is up. The later
// letter shows that the leftover is gone: still joined to it, the letter would end the sequence
// and be swallowed.
TEST(KeyDecoderWaiting, ACutOffSequenceIsDroppedAfterTheWait) {
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    d.feed("\x1b[1;", 0, out);
    d.flush_stale(KeyDecoder::esc_wait_ns, out);
    EXPECT_TRUE(out.empty());
    d.feed("a", KeyDecoder::esc_wait_ns + 1, out);
    EXPECT_EQ(show(out), show({key(0x1E, 'a')}));
}

// A pending ESC holds back what follows it but not what came before. The decoder appends to the
// caller's list, so p is still there when the rest of the sequence turns ESC into cursor up.
TEST(KeyDecoderWaiting, KeysBeforeAWaitingEscComeAtOnce) {
    KeyDecoder d;
    std::vector<pc::KeyInput> out;
    d.feed("p\x1b", 0, out);
    EXPECT_EQ(show(out), show({key(0x19, 'p')}));
    d.feed("[A", 2 * ms, out);
    EXPECT_EQ(show(out), show({key(0x19, 'p'), key(0x48, 0xE0)}));
}

}  // namespace
