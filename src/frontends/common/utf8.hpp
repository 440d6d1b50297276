#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace frontends {

// What the bytes at the start of a UTF-8 text hold.
struct Utf8Step {
    enum class Kind {
        code_point,  // a well-formed sequence of `length` bytes
        malformed,   // `length` bytes that no character can be made of: to be skipped
        incomplete,  // a sequence cut short by the end of the text, so far well-formed
    };
    Kind kind = Kind::incomplete;
    char32_t code_point = 0;
    std::size_t length = 0;
};

// Reads the sequence at the start of non-empty `bytes`, strictly: no overlong
// forms, no surrogates, nothing past U+10FFFF. A malformed sequence is its
// longest well-formed start (at least one byte), so that decoding goes on at the
// first byte that does not belong to it.
Utf8Step read_utf8(std::string_view bytes);

// The code points of a whole text; malformed bytes and a cut-off end are skipped.
std::vector<char32_t> decode_utf8(std::string_view text);

}  // namespace frontends
