#pragma once
// Names for the cases of a parameterised suite. GoogleTest takes only letters,
// digits and underscores, and a name must say what the case is and stay the same
// from build to build, so that a failing case names itself and `ctest -R` can
// pick it: never the bytes of the case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace case_name {

// Letters and digits as they are, each run of anything else between them one
// underscore: "1:<ctrl+c>" is 1_ctrl_c. Nothing left is "empty".
inline std::string sanitised(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char ch : text) {
        const bool kept = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += ch;
    }
    return name.empty() ? "empty" : name;
}

// Several arguments as one name: {"--speed", "3"} is speed_3.
inline std::string sanitised(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& w : words) joined += w + " ";
    return sanitised(joined);
}

// A picture, window or screen size: 640x480.
inline std::string size_name(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// A generator from what names a case: a member (&Case::name), a function of
// the case giving text, or the case itself where it is text.
template <class Of = std::identity>
auto by(Of of = {}) {
    return [of](const auto& info) { return sanitised(std::invoke(of, info.param)); };
}

// For tables of odd inputs that differ only in what the sanitising drops ("-1"
// and "+1"): the row's place in its table, first, keeps them apart: {"--until", "+2"}
// in row 7 is 7_until_2.
template <class Of = std::identity>
auto numbered_by(Of of = {}) {
    return [of](const auto& info) { return std::to_string(info.index) + "_" + sanitised(std::invoke(of, info.param)); };
}

}  // namespace case_name
