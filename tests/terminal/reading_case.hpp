#pragma once
// A table row for one grammar of terminal input: bytes, whether more may come,
// and what the grammar must make of them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "case_name.hpp"
#include "frontends/terminal/key_reading.hpp"

namespace reading {

using pc::KeyInput;
using pc::KeyMods;
using K = pc::PcKey;

constexpr bool more_may_come = false;
constexpr bool at_end = true;

struct Case {
    const char* what;
    std::string bytes;
    bool at_end;
    std::size_t length;  // 0: waits for more
    std::optional<KeyInput> key;
};

inline std::string describe(const std::optional<KeyInput>& k) {
    if (!k) return "no key";
    if (k->kind == KeyInput::Kind::character) return "character " + std::to_string(k->cp437);
    const KeyMods& m = k->press.mods;
    return "key " + std::to_string(static_cast<int>(k->press.key)) + (m.shift ? " shift" : "") +
           (m.ctrl ? " ctrl" : "") + (m.alt ? " alt" : "") + (m.num_lock ? " num" : "");
}

inline void expect_reading(const Case& c, const terminal::KeyReading& got) {
    EXPECT_EQ(got.length, c.length) << c.what;
    EXPECT_EQ(describe(got.key), describe(c.key)) << c.what;
}

inline void PrintTo(const Case& c, std::ostream* os) { *os << testing::PrintToString(c.bytes); }

inline std::string name_of(const testing::TestParamInfo<Case>& info) { return case_name::sanitised(info.param.what); }

}  // namespace reading
