/*
 * Decodes one key from the front of the input and reports how many bytes it took. The reader
 * handles length and an optional modifier digit, then ss3_key maps the final byte, trying the keys
 * shared with CSI sequences first.
 */
#include "frontends/terminal/ss3_keys.hpp"

#include "frontends/terminal/xterm_keys.hpp"

namespace terminal {

namespace {

using pc::PcKey;

// The key of ESC O `final`, with modifier parameter `mod`.
std::optional<pc::KeyPress> ss3_key(char final, int mod) {
    const pc::KeyMods mods = mods_from_parameter(mod);
    if (const auto k = cursor_or_pf_key(final)) return pc::KeyPress{*k, mods};
    switch (final) {
    case 'M': return pc::KeyPress{PcKey::kp_enter, mods};
    case 'j': return pc::KeyPress{PcKey::kp_star, mods};
    case 'k': return pc::KeyPress{PcKey::kp_plus, mods};
    case 'm': return pc::KeyPress{PcKey::kp_minus, mods};
    case 'o': return pc::KeyPress{PcKey::kp_slash, mods};
    default: break;
    }
    // The keypad in application mode, typed as digits.
    static constexpr PcKey digits[] = {PcKey::kp0, PcKey::kp1, PcKey::kp2, PcKey::kp3, PcKey::kp4,
                                       PcKey::kp5, PcKey::kp6, PcKey::kp7, PcKey::kp8, PcKey::kp9};
    // The period is the preset answer for 'n'; 'p' to 'y' replace it by a digit, so 'q' gives kp1.
    pc::KeyPress press{PcKey::kp_period, mods};
    if (final >= 'p' && final <= 'y')
        press.key = digits[final - 'p'];
    else if (final != 'n')
        return std::nullopt;
    press.mods.num_lock = true;
    return press;
}

}  // namespace

KeyReading read_ss3(std::string_view bytes, bool at_end) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const std::size_t n = bytes.size();
    if (n <= 2) {
        if (!at_end) return KeyReading::incomplete();
        // Nothing followed in time, so both bytes are taken as the typed key.
        return KeyReading::of(n, pc::KeyInput::of(PcKey::o, {.shift = true, .alt = true}));
    }
    std::size_t j = 2;
    int mod = 1;
    // For ESC O 2 P, mod becomes 2, which means Shift, and the final byte is at index 3, so four
    // bytes are used.
    if (byte(j) >= '1' && byte(j) <= '9') {  // old xterm: ESC O 2 P is Shift+F1
        mod = byte(j) - '0';
        ++j;
        if (j >= n) return at_end ? KeyReading::skip(n) : KeyReading::incomplete();
    }
    const auto press = ss3_key(static_cast<char>(byte(j)), mod);
    // An unknown final byte is consumed without a key, so its bytes aren't read again as typed
    // text.
    return KeyReading::of(j + 1, press ? std::optional(pc::KeyInput::of(*press)) : std::nullopt);
}

}  // namespace terminal
