#pragma once
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// A broken invariant is a finding: name it and abort, so that libFuzzer keeps
// the input that broke it.
inline void require(bool ok, const char* invariant) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", invariant);
    std::abort();
}

// A message for one line of standard error: not empty, UTF-8, and no control
// character (C0, DEL or C1) that could end the line early or drive the terminal.
inline bool is_one_line(std::string_view message) {
    if (message.empty()) return false;
    for (std::size_t i = 0; i < message.size();) {
        const auto b = [&](std::size_t k) {
            return i + k < message.size() ? static_cast<unsigned char>(message[i + k]) : 0u;
        };
        const auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
        const unsigned lead = b(0);
        std::size_t n = 0;
        if (lead >= 0x20 && lead < 0x7F)
            n = 1;
        else if (lead >= 0xC2 && lead <= 0xDF && cont(1))
            n = lead == 0xC2 && b(1) < 0xA0 ? 0 : 2;  // U+0080..U+009F: C1 controls
        else if (lead >= 0xE0 && lead <= 0xEF && cont(1) && cont(2))
            n = (lead == 0xE0 && b(1) < 0xA0) || (lead == 0xED && b(1) > 0x9F) ? 0 : 3;  // overlong, surrogate
        else if (lead >= 0xF0 && lead <= 0xF4 && cont(1) && cont(2) && cont(3))
            n = (lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) > 0x8F) ? 0 : 4;  // overlong, past U+10FFFF
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace fuzz
