/*
 * Strict UTF-8 decoding, one sequence at a time: the lead byte fixes the length and the range
 * allowed for the second byte, and each later byte adds six bits. decode_utf8 repeats that step
 * over a whole text.
 */
#include "frontends/common/utf8.hpp"

namespace frontends {

Utf8Step read_utf8(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {Utf8Step::Kind::code_point, lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    // The range the second byte must fall in keeps out overlong forms, surrogates
    // and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only begin overlong forms, so they end up as malformed, like stray
    // continuation bytes and F5 upwards.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Utf8Step::Kind::malformed, 0, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return {Utf8Step::Kind::incomplete, 0, i};
        const unsigned char b = byte(i);
        // The byte that does not fit is left out of the length: E2 82 41 gives 2, and decoding
        // goes on at 41.
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {Utf8Step::Kind::malformed, 0, i};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {Utf8Step::Kind::code_point, cp, length};
}

std::vector<char32_t> decode_utf8(std::string_view text) {
    std::vector<char32_t> out;
    while (!text.empty()) {
        const Utf8Step step = read_utf8(text);
        // Only the end of the text can cut a sequence short, so nothing after it is lost.
        if (step.kind == Utf8Step::Kind::incomplete) break;
        if (step.kind == Utf8Step::Kind::code_point) out.push_back(step.code_point);
        text.remove_prefix(step.length);
    }
    return out;
}

}  // namespace frontends
