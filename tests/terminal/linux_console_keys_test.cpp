/*
 * Runs a table of byte strings through the reader of function keys that start with ESC [ [, and
 * compares each result with the count of bytes used up and the key, if any. A whole sequence uses
 * 4 bytes even when its letter names no key.
 */
#include "frontends/terminal/linux_console_keys.hpp"

#include "reading_case.hpp"

namespace {

using namespace reading;

class LinuxConsoleKeys : public testing::TestWithParam<Case> {};

TEST_P(LinuxConsoleKeys, ReadTheSequence) {
    const Case& c = GetParam();
    expect_reading(c, terminal::read_linux_function_key(c.bytes, c.at_end));
}

// The bare three-byte prefix uses 0 bytes while more may come and all 3 at the end of input.
INSTANTIATE_TEST_SUITE_P(Sequences, LinuxConsoleKeys,
                         testing::Values(Case{"f1", "\x1b[[A", at_end, 4, KeyInput::of(K::f1)},
                                         Case{"f3", "\x1b[[C", more_may_come, 4, KeyInput::of(K::f3)},
                                         Case{"f5", "\x1b[[E", at_end, 4, KeyInput::of(K::f5)},
                                         Case{"other_letter_is_no_key", "\x1b[[F", at_end, 4, std::nullopt},
                                         Case{"only_its_own_bytes", "\x1b[[Bx", at_end, 4, KeyInput::of(K::f2)},
                                         Case{"waits_for_its_letter", "\x1b[[", more_may_come, 0, std::nullopt},
                                         Case{"cut_off_dropped", "\x1b[[", at_end, 3, std::nullopt}),
                         name_of);

}  // namespace
