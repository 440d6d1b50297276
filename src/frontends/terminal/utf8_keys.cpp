/*
 * Turns the UTF-8 character at the front of the input into a key press by way of code page 437.
 */
#include "frontends/terminal/utf8_keys.hpp"

#include "frontends/common/utf8.hpp"
#include "platform/video/cp437.hpp"

namespace terminal {

KeyReading read_utf8_character(std::string_view bytes, bool at_end) {
    const frontends::Utf8Step step = frontends::read_utf8(bytes);
    switch (step.kind) {
    case frontends::Utf8Step::Kind::incomplete:
        return at_end ? KeyReading::skip(step.length) : KeyReading::incomplete();
    case frontends::Utf8Step::Kind::malformed: return KeyReading::skip(step.length);
    case frontends::Utf8Step::Kind::code_point: break;
    }
    const std::optional<unsigned char> c = pc::unicode_to_cp437(step.code_point);
    // The whole sequence is consumed with or without a key: C3 A9, é, takes two bytes and types
    // 82h.
    return KeyReading::of(step.length, c ? std::optional(pc::KeyInput::character(*c)) : std::nullopt);
}

}  // namespace terminal
