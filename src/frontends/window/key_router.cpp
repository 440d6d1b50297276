/*
 * Settles each key press either at once or by waiting for its text. key_down pushes the keystrokes
 * that need no text and parks a character key in pending_, with wait_ saying what the text has to
 * decide. text compares what was typed with pending_, and flush ends a wait that no text settled.
 * swallow_text_ drops the text of a key already dealt with, until the next key_down, so events
 * must come in the host's order.
 */
#include "frontends/window/key_router.hpp"

#include "platform/video/cp437.hpp"

namespace window {

namespace {

// 0xE0 counts as no character, so a key that gives it goes out from key_down without waiting for
// text.
bool printable(std::uint8_t c) { return c >= 0x20 && c != 0x7F && c != 0xE0; }

KeyAction typed(pc::Keystroke k) { return {KeyAction::Kind::type, k}; }

}  // namespace

void KeyRouter::flush(std::vector<KeyAction>& out) {
    // An Alt combination whose key typed no text of its own is the Alt keystroke.
    if (wait_ == Wait::alt && alt_) out.push_back(typed(*alt_));
    // A waiting character key is dropped without a keystroke; text that still comes for it later
    // is typed through keystroke_for_char.
    wait_ = Wait::none;
    alt_.reset();
}

void KeyRouter::key_down(std::optional<pc::PcKey> key, pc::KeyMods mods, std::vector<KeyAction>& out) {
    flush(out);
    swallow_text_ = false;
    // A key the PC lacks leaves swallow_text_ false, so text it produces is still typed.
    if (!key) return;
    using K = pc::PcKey;
    const K k = *key;

    if (mods.alt && !mods.ctrl && (k == K::enter || k == K::kp_enter)) {
        out.push_back({KeyAction::Kind::toggle_fullscreen, {}});
        swallow_text_ = true;
        return;
    }
    if (k == K::print_screen && !mods.ctrl) {
        out.push_back({KeyAction::Kind::screenshot, {}});
        swallow_text_ = true;
        return;
    }
    if (pc::is_break_combination(k, mods)) {
        out.push_back({KeyAction::Kind::press_break, {}});
        swallow_text_ = true;
        return;
    }

    const std::optional<pc::Keystroke> ks = pc::keystroke_for(k, mods);
    // Ctrl is tested before Alt, so both held together count as a Ctrl combination and never wait
    // for text.
    if (mods.ctrl) {
        if (ks) out.push_back(typed(*ks));
        swallow_text_ = true;
        return;
    }
    if (mods.alt) {
        pc::KeyMods bare = mods;
        bare.alt = false;
        const std::optional<pc::Keystroke> plain = pc::keystroke_for(k, bare);
        if (plain && printable(plain->ascii)) {
            // Right Alt is AltGr on many layouts: wait for the text to tell.
            wait_ = Wait::alt;
            pending_ = *plain;
            alt_ = ks;
        } else {
            if (ks) out.push_back(typed(*ks));
            swallow_text_ = true;
        }
        return;
    }
    if (!ks) {
        swallow_text_ = true;
        return;
    }
    if (printable(ks->ascii)) {
        wait_ = Wait::character;
        pending_ = *ks;
        return;
    }
    out.push_back(typed(*ks));
    swallow_text_ = true;
}

void KeyRouter::text(std::string_view utf8, std::vector<KeyAction>& out) {
    for (char32_t u : decode_utf8(utf8)) {
        if (swallow_text_) continue;
        const std::optional<unsigned char> c = pc::unicode_to_cp437(u);
        const Wait wait = wait_;
        wait_ = Wait::none;
        // A character outside code page 437 types nothing, yet it ends the wait, and a held Alt
        // keystroke goes with it.
        if (!c) {
            alt_.reset();
            continue;
        }
        if (wait == Wait::character && *c == pending_.ascii) {
            out.push_back(typed(pending_));
        } else if (wait == Wait::alt && *c == pending_.ascii) {
            // The text is what the key gives without Alt: a real Alt combination.
            if (alt_) out.push_back(typed(*alt_));
        } else {
            // With 'q' pending under Alt and '@' arriving, the two differ: '@' is typed and the
            // Alt keystroke is dropped.
            out.push_back(typed(pc::keystroke_for_char(*c)));
        }
        alt_.reset();
    }
}

void KeyRouter::end_of_batch(std::vector<KeyAction>& out) { flush(out); }

std::vector<char32_t> decode_utf8(std::string_view s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t u = 0;
        if (b < 0x80) {
            len = 1;
            u = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            u = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            u = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            u = b & 0x07;
        } else {
            ++i;
            continue;
        }
        if (i + len > s.size()) break;
        bool ok = true;
        for (int j = 1; j < len; ++j) {
            const unsigned char cb = static_cast<unsigned char>(s[i + j]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
            // U+00E9.
            u = (u << 6) | (cb & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so in C3 41 the 'A' is still decoded.
            ++i;
            continue;
        }
        out.push_back(u);
        i += len;
    }
    return out;
}

}  // namespace window
