#include "frontends/terminal/key_decoder.hpp"

#include <array>

#include "platform/video/cp437.hpp"

namespace terminal {

namespace {

using pc::PcKey;

constexpr std::array<PcKey, 26> letters = {
    PcKey::a, PcKey::b, PcKey::c, PcKey::d, PcKey::e, PcKey::f, PcKey::g, PcKey::h, PcKey::i,
    PcKey::j, PcKey::k, PcKey::l, PcKey::m, PcKey::n, PcKey::o, PcKey::p, PcKey::q, PcKey::r,
    PcKey::s, PcKey::t, PcKey::u, PcKey::v, PcKey::w, PcKey::x, PcKey::y, PcKey::z,
};

struct Punct {
    char ch;
    PcKey key;
    bool shift;
};
constexpr Punct punctuation[] = {
    {' ', PcKey::space, false},      {'!', PcKey::d1, true},        {'"', PcKey::quote, true},
    {'#', PcKey::d3, true},          {'$', PcKey::d4, true},        {'%', PcKey::d5, true},
    {'&', PcKey::d7, true},          {'\'', PcKey::quote, false},   {'(', PcKey::d9, true},
    {')', PcKey::d0, true},          {'*', PcKey::d8, true},        {'+', PcKey::equals, true},
    {',', PcKey::comma, false},      {'-', PcKey::minus, false},    {'.', PcKey::period, false},
    {'/', PcKey::slash, false},      {':', PcKey::semicolon, true}, {';', PcKey::semicolon, false},
    {'<', PcKey::comma, true},       {'=', PcKey::equals, false},   {'>', PcKey::period, true},
    {'?', PcKey::slash, true},       {'@', PcKey::d2, true},        {'[', PcKey::lbracket, false},
    {'\\', PcKey::backslash, false}, {']', PcKey::rbracket, false}, {'^', PcKey::d6, true},
    {'_', PcKey::minus, true},       {'`', PcKey::grave, false},    {'{', PcKey::lbracket, true},
    {'|', PcKey::backslash, true},   {'}', PcKey::rbracket, true},  {'~', PcKey::grave, true},
};

constexpr unsigned char esc = 0x1B;

void emit(const std::optional<KeyPress>& press, std::vector<KeyEvent>& out) {
    if (!press) return;
    if (pc::is_break_combination(press->key, press->mods)) {
        out.push_back(KeyEvent{true, {}});
        return;
    }
    if (auto k = pc::keystroke_for(press->key, press->mods)) out.push_back(KeyEvent{false, *k});
}

void emit_char(unsigned char cp437, std::vector<KeyEvent>& out) {
    out.push_back(KeyEvent{false, pc::keystroke_for_char(cp437)});
}

// One byte below 80h, not ESC.
void emit_byte(unsigned char b, std::vector<KeyEvent>& out) {
    if (b >= 0x20 && b < 0x7F)
        emit_char(b, out);
    else
        emit(key_for_control(b), out);
}

// The cursor keys and F1..F4, which CSI and SS3 sequences end with alike.
std::optional<PcKey> cursor_or_pf_key(char final) {
    switch (final) {
    case 'A': return PcKey::up;
    case 'B': return PcKey::down;
    case 'C': return PcKey::right;
    case 'D': return PcKey::left;
    case 'H': return PcKey::home;
    case 'F': return PcKey::end;
    case 'P': return PcKey::f1;
    case 'Q': return PcKey::f2;
    case 'R': return PcKey::f3;
    case 'S': return PcKey::f4;
    default: return std::nullopt;
    }
}

// The key of a CSI sequence ending in `final` with the numbers in `params`.
std::optional<KeyPress> csi_key(const std::vector<int>& params, char final) {
    const int p0 = params.empty() ? 0 : params[0];
    const int mod = params.size() >= 2 ? params[1] : 1;
    KeyPress kp{PcKey::esc, mods_from_parameter(mod)};
    if (const auto k = cursor_or_pf_key(final)) {
        kp.key = *k;
        return kp;
    }
    switch (final) {
    case 'Z':
        kp.key = PcKey::tab;
        kp.mods.shift = true;
        return kp;
    case 'u': {
        // CSI code ; modifiers u: a key by its character.
        std::optional<KeyPress> base;
        if (p0 == 27)
            base = KeyPress{PcKey::esc, {}};
        else if (p0 == 13)
            base = KeyPress{PcKey::enter, {}};
        else if (p0 == 9)
            base = KeyPress{PcKey::tab, {}};
        else if (p0 == 127 || p0 == 8)
            base = KeyPress{PcKey::backspace, {}};
        else if (p0 >= 0x20 && p0 < 0x7F)
            base = key_for_ascii(static_cast<unsigned char>(p0));
        if (!base) return std::nullopt;
        const pc::KeyMods m = kp.mods;
        base->mods.shift = base->mods.shift || m.shift;
        base->mods.ctrl = m.ctrl;
        base->mods.alt = m.alt;
        return base;
    }
    case '~':
        switch (p0) {
        case 1:
        case 7: kp.key = PcKey::home; return kp;
        case 2: kp.key = PcKey::ins; return kp;
        case 3: kp.key = PcKey::del; return kp;
        case 4:
        case 8: kp.key = PcKey::end; return kp;
        case 5: kp.key = PcKey::pgup; return kp;
        case 6: kp.key = PcKey::pgdn; return kp;
        case 11: kp.key = PcKey::f1; return kp;
        case 12: kp.key = PcKey::f2; return kp;
        case 13: kp.key = PcKey::f3; return kp;
        case 14: kp.key = PcKey::f4; return kp;
        case 15: kp.key = PcKey::f5; return kp;
        case 17: kp.key = PcKey::f6; return kp;
        case 18: kp.key = PcKey::f7; return kp;
        case 19: kp.key = PcKey::f8; return kp;
        case 20: kp.key = PcKey::f9; return kp;
        case 21: kp.key = PcKey::f10; return kp;
        case 23: kp.key = PcKey::f11; return kp;
        case 24: kp.key = PcKey::f12; return kp;
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

// The key of SS3 (ESC O) followed by `final`.
std::optional<KeyPress> ss3_key(char final, int mod) {
    KeyPress kp{PcKey::esc, mods_from_parameter(mod)};
    if (const auto k = cursor_or_pf_key(final)) {
        kp.key = *k;
        return kp;
    }
    switch (final) {
    case 'M': kp.key = PcKey::kp_enter; return kp;
    case 'j': kp.key = PcKey::kp_star; return kp;
    case 'k': kp.key = PcKey::kp_plus; return kp;
    case 'm': kp.key = PcKey::kp_minus; return kp;
    case 'o': kp.key = PcKey::kp_slash; return kp;
    default: break;
    }
    // The keypad in application mode, typed as digits.
    static constexpr PcKey digits[] = {PcKey::kp0, PcKey::kp1, PcKey::kp2, PcKey::kp3, PcKey::kp4,
                                       PcKey::kp5, PcKey::kp6, PcKey::kp7, PcKey::kp8, PcKey::kp9};
    if (final == 'n')
        kp.key = PcKey::kp_period;
    else if (final >= 'p' && final <= 'y')
        kp.key = digits[final - 'p'];
    else
        return std::nullopt;
    kp.mods.num_lock = true;
    return kp;
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with.
int utf8_length(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// A CSI sequence longer than this is garbage, not a key.
constexpr std::size_t max_sequence = 32;

// No key's number is larger (the largest Unicode code point): a sequence with one
// is no key, and its digits stop counting before they overflow.
constexpr int max_parameter = 0x10FFFF;

}  // namespace

std::optional<KeyPress> key_for_ascii(unsigned char c) {
    if (c >= 'a' && c <= 'z') return KeyPress{letters[c - 'a'], {}};
    if (c >= 'A' && c <= 'Z') return KeyPress{letters[c - 'A'], {.shift = true}};
    if (c == '0') return KeyPress{PcKey::d0, {}};
    if (c >= '1' && c <= '9') return KeyPress{static_cast<PcKey>(static_cast<int>(PcKey::d1) + (c - '1')), {}};
    for (const Punct& p : punctuation)
        if (static_cast<unsigned char>(p.ch) == c) return KeyPress{p.key, {.shift = p.shift}};
    return std::nullopt;
}

std::optional<KeyPress> key_for_control(unsigned char c) {
    const pc::KeyMods ctrl{.ctrl = true};
    switch (c) {
    case 0x00: return KeyPress{PcKey::d2, ctrl};  // Ctrl+@, Ctrl+Space
    case 0x08:
    case 0x7F: return KeyPress{PcKey::backspace, {}};
    case 0x09: return KeyPress{PcKey::tab, {}};
    case 0x0A: return KeyPress{PcKey::enter, ctrl};
    case 0x0D: return KeyPress{PcKey::enter, {}};
    case 0x1B: return KeyPress{PcKey::esc, {}};
    case 0x1C: return KeyPress{PcKey::backslash, ctrl};
    case 0x1D: return KeyPress{PcKey::rbracket, ctrl};
    case 0x1E: return KeyPress{PcKey::d6, ctrl};
    case 0x1F: return KeyPress{PcKey::minus, ctrl};
    default: break;
    }
    if (c >= 0x01 && c <= 0x1A) return KeyPress{letters[c - 1], ctrl};
    return std::nullopt;
}

pc::KeyMods mods_from_parameter(int p) {
    pc::KeyMods m;
    if (p < 2) return m;
    const int bits = p - 1;
    m.shift = (bits & 1) != 0;
    m.alt = (bits & 2) != 0 || (bits & 8) != 0;
    m.ctrl = (bits & 4) != 0;
    return m;
}

void KeyDecoder::feed(std::string_view bytes, std::int64_t now_ns, std::vector<KeyEvent>& out) {
    if (bytes.empty()) return;
    if (pending_.empty()) pending_since_ = now_ns;
    pending_.append(bytes);
    decode(false, out);
    // What is left is a sequence waiting for its end; its wait starts now that
    // its first bytes are here.
    if (!pending_.empty() && pending_.size() <= bytes.size()) pending_since_ = now_ns;
}

void KeyDecoder::flush_stale(std::int64_t now_ns, std::vector<KeyEvent>& out) {
    if (pending_.empty() || now_ns - pending_since_ < esc_wait_ns) return;
    decode(true, out);
}

std::optional<std::int64_t> KeyDecoder::flush_due() const {
    if (pending_.empty()) return std::nullopt;
    return pending_since_ + esc_wait_ns;
}

void KeyDecoder::decode(bool final, std::vector<KeyEvent>& out) {
    const std::string& s = pending_;
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char b = byte(i);
        if (b >= 0x80) {
            const int len = utf8_length(b);
            if (len == 0) {  // stray continuation or invalid lead: dropped
                ++i;
                continue;
            }
            if (i + len > n) {
                if (!final) break;
                i = n;  // cut short: dropped
                continue;
            }
            char32_t u = b & (0xFF >> (len + 1));
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                const unsigned char c = byte(i + k);
                if ((c & 0xC0) != 0x80) ok = false;
                u = (u << 6) | (c & 0x3F);
            }
            if (!ok) {
                ++i;
                continue;
            }
            i += len;
            if (auto cp = pc::unicode_to_cp437(u)) emit_char(*cp, out);
            continue;
        }
        if (b != esc) {
            emit_byte(b, out);
            ++i;
            continue;
        }
        // ESC: the Esc key, Alt with a key, or the start of a sequence.
        if (i + 1 >= n) {
            if (!final) break;
            emit(key_for_control(esc), out);
            ++i;
            continue;
        }
        const unsigned char c = byte(i + 1);
        if (c == '[') {
            std::size_t j = i + 2;
            if (j < n && byte(j) == '[') {  // Linux console: ESC [ [ A..E is F1..F5
                if (j + 1 >= n) {
                    if (!final) break;
                    i = n;
                    continue;
                }
                const unsigned char f = byte(j + 1);
                if (f >= 'A' && f <= 'E')
                    emit(KeyPress{static_cast<PcKey>(static_cast<int>(PcKey::f1) + (f - 'A')), {}}, out);
                i = j + 2;
                continue;
            }
            bool no_key = false;  // a private marker, an intermediate or a number too large
            std::vector<int> params;
            int cur = -1;
            bool in_sub = false;  // after ':' a sub-parameter, ignored
            while (j < n && j - i < max_sequence) {
                const unsigned char p = byte(j);
                if (p >= 0x40 && p <= 0x7E) break;
                if (p >= '0' && p <= '9') {
                    if (!in_sub) cur = (cur < 0 ? 0 : cur * 10) + (p - '0');
                    if (cur > max_parameter) {
                        cur = max_parameter;
                        no_key = true;
                    }
                } else if (p == ';') {
                    params.push_back(cur < 0 ? 1 : cur);
                    cur = -1;
                    in_sub = false;
                } else if (p == ':') {
                    in_sub = true;
                } else if (p < 0x20 || p >= 0x80) {
                    break;  // not part of a sequence: the sequence is broken
                } else {
                    no_key = true;
                }
                ++j;
            }
            if (j >= n) {
                if (!final) break;
                // Only "ESC [" alone is a key: Alt+[. A cut-off sequence is dropped.
                if (n - i == 2) emit(KeyPress{PcKey::lbracket, {.alt = true}}, out);
                i = n;
                continue;
            }
            const unsigned char f = byte(j);
            if (!(f >= 0x40 && f <= 0x7E)) {  // broken or too long: drop what was read
                i = j;
                continue;
            }
            if (cur >= 0 || !params.empty()) params.push_back(cur < 0 ? 1 : cur);
            if (!no_key) emit(csi_key(params, static_cast<char>(f)), out);
            i = j + 1;
            continue;
        }
        if (c == 'O') {
            if (i + 2 >= n) {
                if (!final) break;
                emit(KeyPress{PcKey::o, {.shift = true, .alt = true}}, out);
                i = n;
                continue;
            }
            std::size_t j = i + 2;
            int mod = 1;
            if (byte(j) >= '1' && byte(j) <= '9') {  // old xterm: ESC O 2 P is Shift+F1
                mod = byte(j) - '0';
                ++j;
                if (j >= n) {
                    if (!final) break;
                    i = n;
                    continue;
                }
            }
            emit(ss3_key(static_cast<char>(byte(j)), mod), out);
            i = j + 1;
            continue;
        }
        if (c == esc) {  // ESC ESC: the first is the Esc key
            emit(key_for_control(esc), out);
            ++i;
            continue;
        }
        if (c < 0x80) {
            // ESC then a key: that key with Alt.
            std::optional<KeyPress> kp = c >= 0x20 && c < 0x7F ? key_for_ascii(c) : key_for_control(c);
            if (kp) {
                if (kp->mods.ctrl && c != 0x0A) {
                    emit(key_for_control(esc), out);  // Alt+Ctrl: no PC keystroke; keep both parts
                    ++i;
                    continue;
                }
                kp->mods.ctrl = false;
                kp->mods.alt = true;
                emit(kp, out);
            }
            i += 2;
            continue;
        }
        // ESC before a UTF-8 character: the Esc key, then the character.
        emit(key_for_control(esc), out);
        ++i;
    }
    pending_.erase(0, i);
}

}  // namespace terminal
