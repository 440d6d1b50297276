/*
 * Checks which key each single byte below 80h stands for, printable characters and control bytes
 * alike.
 */
#include "frontends/terminal/byte_keys.hpp"

#include <gtest/gtest.h>

#include "reading_case.hpp"

namespace {

using namespace reading;

TEST(ByteKeys, EachByteBelow80h) {
    const KeyMods ctrl{.ctrl = true};
    const struct {
        unsigned char b;
        std::optional<KeyInput> key;
    } cases[] = {
        {'i', KeyInput::character('i')},
        {'P', KeyInput::character('P')},
        {' ', KeyInput::character(' ')},
        {'~', KeyInput::character('~')},
        {0x0D, KeyInput::of(K::enter)},
        {0x0A, KeyInput::of(K::enter, ctrl)},
        {0x09, KeyInput::of(K::tab)},
        {0x08, KeyInput::of(K::backspace)},
        {0x7F, KeyInput::of(K::backspace)},
        {0x1B, KeyInput::of(K::esc)},
        {0x01, KeyInput::of(K::a, ctrl)},
        {0x03, KeyInput::of(K::c, ctrl)},
        {0x1A, KeyInput::of(K::z, ctrl)},
        {0x00, KeyInput::of(K::d2, ctrl)},
        {0x1C, KeyInput::of(K::backslash, ctrl)},
        {0x1F, KeyInput::of(K::minus, ctrl)},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(terminal::key_for_byte(c.b)), describe(c.key)) << int(c.b);
    // Ctrl+C must also count as the break key.
    EXPECT_TRUE(pc::is_break(*terminal::key_for_byte(0x03)));
}

}  // namespace
