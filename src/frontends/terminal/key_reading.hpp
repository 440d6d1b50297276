#pragma once
#include <cstddef>
#include <optional>

#include "platform/keyboard/key_input.hpp"

namespace terminal {

// What one grammar of terminal input made of the bytes at the start of what has
// arrived. Each grammar is a function (bytes, at_end) -> KeyReading; `at_end`
// says that no more bytes will come for this item (the wait for them is over),
// and then it always takes at least one byte.
struct KeyReading {
    std::size_t length = 0;           // bytes taken; 0 while the item is still incomplete
    std::optional<pc::KeyInput> key;  // the key they stand for; none for items that are no key

    static KeyReading incomplete() { return {}; }
    static KeyReading skip(std::size_t n) { return {n, std::nullopt}; }
    static KeyReading of(std::size_t n, std::optional<pc::KeyInput> key) { return {n, key}; }
};

constexpr unsigned char esc = 0x1B;

}  // namespace terminal
