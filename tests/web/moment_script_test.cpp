// A shared moment's key script: every key as the program met it, for the runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/key_script.hpp"
#include "frontends/web/moment_script.hpp"
#include "platform/keyboard/key_input.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace {

using pc::PcKey;

pc::KeyInput key(PcKey k, bool shift = false, bool ctrl = false, bool alt = false) {
    return pc::KeyInput::of(k, pc::KeyMods{.shift = shift, .ctrl = ctrl, .alt = alt});
}

// Each key's item, and that the runner's script puts the same keystroke (or the
// break) in the buffer, as far as the program looks.
TEST(MomentScript, EachKeyGivesItsKeystrokeBack) {
    const struct {
        pc::KeyInput input;
        const char* item;
    } cases[] = {
        {key(PcKey::p), "p"},
        {key(PcKey::p, true), "P"},
        {key(PcKey::d9), "9"},
        {key(PcKey::space), "#32"},
        {key(PcKey::esc), "#27"},
        {key(PcKey::enter), "#13"},
        {key(PcKey::kp5, true), "5"},
        {key(PcKey::f2), "<f2>"},
        {key(PcKey::f1, true), "<shift+f1>"},
        {key(PcKey::x, false, false, true), "<alt+x>"},
        {key(PcKey::up), "<up>"},
        {key(PcKey::del), "<del>"},
        {key(PcKey::home, false, true), "<ctrl+home>"},
        {pc::KeyInput::break_key(), "<ctrl+break>"},
        {pc::KeyInput::character(0xE9), "#233"},
    };
    for (const auto& c : cases) {
        const bool brk = pc::is_break(c.input);
        const pc::Keystroke stroke = pc::keystroke_of(c.input).value_or(pc::Keystroke{});
        const std::string item = web::script_key(brk, stroke);
        EXPECT_EQ(item, c.item);
        const std::vector<frontends::ScriptedKey> back = frontends::parse_key_script("1:" + item);
        ASSERT_EQ(back.size(), 1u) << item;
        EXPECT_EQ(pc::is_break(back[0].input), brk) << item;
        if (brk) continue;
        // The program reads characters; the scan code only where the character is
        // 0 or 0xE0, as the next one.
        const pc::Keystroke got = pc::keystroke_of(back[0].input).value_or(pc::Keystroke{});
        EXPECT_EQ(got.ascii, stroke.ascii) << item;
        if (stroke.ascii == 0 || stroke.ascii == 0xE0) { EXPECT_EQ(got.scan, stroke.scan) << item; }
    }
}

TEST(MomentScript, KeysInTimeOrderUpToTheMomentWithExactTimes) {
    const std::vector<web::TypedKey> keys{
        {3'000'000'001, false, {'p', 0x19}},      {1'250'000'000, false, {'i', 0x17}},
        {1'250'000'000, false, {'x', 0x2D}},  // the same moment: kept in the order met
        {12'345'678'901'234, false, {'9', 0x0A}}, {3'000'000'002, false, {'c', 0x2E}},
    };
    EXPECT_EQ(web::key_script(keys, 3'000'000'001), "1.250000000:i 1.250000000:x 3.000000001:p");
    EXPECT_EQ(web::key_script(keys, INT64_MAX),
              "1.250000000:i 1.250000000:x 3.000000001:p 3.000000002:c 12345.678901234:9");
    EXPECT_EQ(web::key_script(keys, 1'000'000'000), "");
    EXPECT_EQ(web::script_seconds(0), "0.000000000");
    // The runner reads the times back to the nanosecond.
    for (const frontends::ScriptedKey& k : frontends::parse_key_script(web::key_script(keys, INT64_MAX)))
        EXPECT_TRUE(k.time_ns == 1'250'000'000 || k.time_ns == 3'000'000'001 || k.time_ns == 3'000'000'002 ||
                    k.time_ns == 12'345'678'901'234)
            << k.time_ns;
}

TEST(MomentScript, ClockAsTheSettingTakesIt) {
    EXPECT_EQ(web::clock_text({1991, 5, 17, 12, 0, 0}), "1991-05-17T12:00:00");
    EXPECT_EQ(web::clock_text({2099, 12, 31, 23, 59, 9}), "2099-12-31T23:59:09");
}

}  // namespace
