#include "frontends/common/key_router.hpp"

#include "frontends/common/utf8.hpp"
#include "platform/video/cp437.hpp"

namespace frontends {

namespace {

KeyAction key(const pc::KeyInput& input) { return {KeyAction::Kind::key, input}; }

// The character a key types with these modifiers, when it types a printable one:
// its text event must then be that character for the two events to be one key.
std::optional<unsigned char> printable_of(pc::PcKey k, pc::KeyMods mods) {
    const std::optional<pc::Keystroke> ks = pc::keystroke_of(pc::KeyInput::of(k, mods));
    if (!ks || ks->ascii < 0x20 || ks->ascii == 0x7F || ks->ascii == 0xE0) return std::nullopt;
    return ks->ascii;
}

}  // namespace

void KeyRouter::flush(std::vector<KeyAction>& out) {
    // An Alt combination whose key typed no text of its own is the Alt key itself.
    if (wait_ == Wait::alt) out.push_back(key(pc::KeyInput::of(pending_)));
    wait_ = Wait::none;
}

void KeyRouter::key_down(std::optional<pc::PcKey> pressed, pc::KeyMods mods, std::vector<KeyAction>& out) {
    flush(out);
    swallow_text_ = false;
    if (!pressed) return;
    using K = pc::PcKey;
    const K k = *pressed;

    if (mods.alt && !mods.ctrl && (k == K::enter || k == K::kp_enter)) {
        out.push_back({KeyAction::Kind::toggle_fullscreen, {}});
        swallow_text_ = true;
        return;
    }
    if (k == K::print_screen && !mods.ctrl) {
        out.push_back({mods.shift ? KeyAction::Kind::toggle_recording : KeyAction::Kind::screenshot, {}});
        swallow_text_ = true;
        return;
    }
    // Emulators' keys for the same, where the desktop takes PrintScreen for itself.
    if (k == K::f5 && mods.ctrl && !mods.shift) {
        out.push_back({mods.alt ? KeyAction::Kind::toggle_recording : KeyAction::Kind::screenshot, {}});
        swallow_text_ = true;
        return;
    }
    const pc::KeyPress press{k, mods};
    if (mods.ctrl) {  // the break key among them
        out.push_back(key(pc::KeyInput::of(press)));
        swallow_text_ = true;
        return;
    }
    if (mods.alt) {
        pc::KeyMods bare = mods;
        bare.alt = false;
        if (const auto c = printable_of(k, bare)) {
            // Right Alt is AltGr on many layouts: wait for the text to tell.
            wait_ = Wait::alt;
            pending_ = press;
            pending_char_ = *c;
        } else {
            out.push_back(key(pc::KeyInput::of(press)));
            swallow_text_ = true;
        }
        return;
    }
    if (const auto c = printable_of(k, mods)) {
        wait_ = Wait::character;
        pending_ = press;
        pending_char_ = *c;
        return;
    }
    out.push_back(key(pc::KeyInput::of(press)));
    swallow_text_ = true;
}

void KeyRouter::text(std::string_view utf8, std::vector<KeyAction>& out) {
    for (char32_t u : frontends::decode_utf8(utf8)) {
        if (swallow_text_) continue;
        const std::optional<unsigned char> c = pc::unicode_to_cp437(u);
        const Wait wait = wait_;
        wait_ = Wait::none;
        if (!c) continue;
        if (wait != Wait::none && *c == pending_char_) {
            // The text is what the key gives (without Alt, for an Alt combination):
            // the key itself, Alt and all.
            out.push_back(key(pc::KeyInput::of(pending_)));
        } else {
            out.push_back(key(pc::KeyInput::character(*c)));
        }
    }
}

void KeyRouter::end_of_batch(std::vector<KeyAction>& out) { flush(out); }

}  // namespace frontends
