// Host keys, as SDL reports them, to the keystrokes the program reads.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <optional>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "frontends/common/key_router.hpp"
#include "frontends/window/key_map.hpp"
#include "platform/keyboard/key_input.hpp"

namespace {

// What the PC and the window end up with: keystrokes in the buffer, the break
// key, or a hotkey of the window's.
struct Effect {
    // Only type gives the key field a meaning. Break and the window's hotkeys are complete in
    // themselves, so a new kind needs a branch in effects() and, if it carries no keystroke, an
    // empty key on both sides of a comparison.
    enum class Kind { type, press_break, toggle_fullscreen, screenshot, toggle_recording };
    Kind kind = Kind::type;
    // Left value-initialised for every kind but type. Equality compares this field too, so a stray
    // value here would make two equal hotkeys differ.
    pc::Keystroke key;
    friend bool operator==(const Effect&, const Effect&) = default;
};
using Kind = Effect::Kind;

// Reduces the router's actions to what can be observed, keeping their order. A key action that is
// neither the break key nor a storable keystroke adds nothing, so an empty result covers both a
// router that emitted no action and a key that the PC ignores.
std::vector<Effect> effects(const std::vector<frontends::KeyAction>& actions) {
    std::vector<Effect> out;
    for (const frontends::KeyAction& a : actions) {
        switch (a.kind) {
        case frontends::KeyAction::Kind::toggle_fullscreen: out.push_back({Kind::toggle_fullscreen, {}}); break;
        case frontends::KeyAction::Kind::screenshot: out.push_back({Kind::screenshot, {}}); break;
        case frontends::KeyAction::Kind::toggle_recording: out.push_back({Kind::toggle_recording, {}}); break;
        case frontends::KeyAction::Kind::key:
            // Break is asked about first, so Ctrl+C is reported as press_break and never as a
            // typed character. keystroke_of() is consulted only for the rest, and its empty
            // optional drops the key.
            if (pc::is_break(a.input))
                out.push_back({Kind::press_break, {}});
            else if (const auto k = pc::keystroke_of(a.input))
                out.push_back({Kind::type, *k});
            break;
        }
    }
    return out;
}

// One host key press: the key-down event and the text SDL sends after it (if any).
struct Press {
    SDL_Scancode code;
    Uint16 mod;
    const char* text;  // nullptr: the host sends no text for it
};

// Each call has a router of its own, so nothing held back or swallowed in one case can reach
// another. All presses go into a single batch, which is closed once at the end.
std::vector<Effect> route(const std::vector<Press>& presses) {
    frontends::KeyRouter r;
    std::vector<frontends::KeyAction> out;
    for (const Press& p : presses) {
        // The key-down must come before its text, because the router pairs the text with the key
        // it has just seen. Scancode and modifiers pass through the window's own mapping first, so
        // these tests cover key_map as well as the router.
        r.key_down(window::pc_key_for_scancode(p.code), window::key_mods_for(p.mod), out);
        // A null pointer means that no text event happens at all, which is different from sending
        // an empty string.
        if (p.text) r.text(p.text, out);
    }
    // A key waiting for its text is released here. Alt+X without text as the only press has no
    // later key to prove that nothing came, so without this call its keystroke 0x2D, 0 would be
    // missing.
    r.end_of_batch(out);
    return effects(out);
}

// Takes the scan code first, as the table reads, and swaps the two for Keystroke, which starts
// with the ASCII byte: key(0x1E, 'a') holds {'a', 0x1E}.
Effect key(std::uint8_t scan, std::uint8_t ascii) { return {Kind::type, {ascii, scan}}; }
Effect act(Kind k) { return {k, {}}; }

struct Case {
    const char* name;
    Press press;
    // Effects in order. An empty list demands that the press leaves no trace.
    std::vector<Effect> expected;
};

// gtest finds this overload by argument-dependent lookup and prints the label in place of a dump
// of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OneKey : public ::testing::TestWithParam<Case> {};

// Runs one press through a whole batch. The right Alt rows show that the text can decide the
// outcome: X with "x" stays an Alt keystroke with ASCII 0, while Q with "@" becomes the character
// itself.
TEST_P(OneKey, GivesThePcKeystroke) {
    const Case& c = GetParam();
    EXPECT_EQ(route({c.press}), c.expected) << c.name;
}

// Scan codes follow the character when the text differs from the key. The Y key sending "z"
// expects 0x2C, the same code as Ctrl+Z, and Q sending "@" expects 0x03, the code of the 2 key.
// The bytes C3 A9 are UTF-8 for U+00E9, which code page 437 holds at 0x82; its expected scan code
// is 0. An ASCII byte of 0 is still a keystroke, as in key(0x03, 0) for Ctrl+2, whereas {} means
// that nothing is stored.
const Case cases[] = {
    {"letter", {SDL_SCANCODE_A, KMOD_NONE, "a"}, {key(0x1E, 'a')}},
    {"shifted letter", {SDL_SCANCODE_A, KMOD_LSHIFT, "A"}, {key(0x1E, 'A')}},
    {"caps lock letter", {SDL_SCANCODE_P, KMOD_CAPS, "P"}, {key(0x19, 'P')}},
    {"ctrl letter is 1..26", {SDL_SCANCODE_A, KMOD_LCTRL, nullptr}, {key(0x1E, 0x01)}},
    {"ctrl z", {SDL_SCANCODE_Z, KMOD_RCTRL, nullptr}, {key(0x2C, 26)}},
    {"alt letter comes without its text", {SDL_SCANCODE_X, KMOD_LALT, "x"}, {key(0x2D, 0)}},
    {"alt letter when the host sends no text", {SDL_SCANCODE_X, KMOD_LALT, nullptr}, {key(0x2D, 0)}},
    {"right alt letter on a US layout", {SDL_SCANCODE_X, KMOD_RALT, "x"}, {key(0x2D, 0)}},
    {"altgr character of another layout", {SDL_SCANCODE_Q, KMOD_RALT, "@"}, {key(0x03, '@')}},
    {"digit", {SDL_SCANCODE_9, KMOD_NONE, "9"}, {key(0x0A, '9')}},
    {"alt digit", {SDL_SCANCODE_1, KMOD_LALT, "1"}, {key(0x78, 0)}},
    {"ctrl 2 is NUL", {SDL_SCANCODE_2, KMOD_LCTRL, nullptr}, {key(0x03, 0)}},
    {"ctrl 1 stores nothing, and its text is not a key", {SDL_SCANCODE_1, KMOD_LCTRL, "1"}, {}},
    {"space", {SDL_SCANCODE_SPACE, KMOD_NONE, " "}, {key(0x39, ' ')}},
    {"enter", {SDL_SCANCODE_RETURN, KMOD_NONE, nullptr}, {key(0x1C, 13)}},
    {"ctrl enter", {SDL_SCANCODE_RETURN, KMOD_LCTRL, nullptr}, {key(0x1C, 10)}},
    {"backspace", {SDL_SCANCODE_BACKSPACE, KMOD_NONE, nullptr}, {key(0x0E, 8)}},
    {"tab", {SDL_SCANCODE_TAB, KMOD_NONE, nullptr}, {key(0x0F, 9)}},
    {"back-tab", {SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr}, {key(0x0F, 0)}},
    {"esc", {SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr}, {key(0x01, 27)}},
    {"down arrow", {SDL_SCANCODE_DOWN, KMOD_NONE, nullptr}, {key(0x50, 0xE0)}},
    {"page up", {SDL_SCANCODE_PAGEUP, KMOD_NONE, nullptr}, {key(0x49, 0xE0)}},
    {"ctrl page up", {SDL_SCANCODE_PAGEUP, KMOD_LCTRL, nullptr}, {key(0x84, 0xE0)}},
    {"alt home", {SDL_SCANCODE_HOME, KMOD_LALT, nullptr}, {key(0x97, 0)}},
    {"shift del", {SDL_SCANCODE_DELETE, KMOD_LSHIFT, nullptr}, {key(0x53, 0xE0)}},
    {"f1", {SDL_SCANCODE_F1, KMOD_NONE, nullptr}, {key(0x3B, 0)}},
    {"shift f5", {SDL_SCANCODE_F5, KMOD_LSHIFT, nullptr}, {key(0x58, 0)}},
    {"ctrl f10", {SDL_SCANCODE_F10, KMOD_LCTRL, nullptr}, {key(0x67, 0)}},
    {"alt f1", {SDL_SCANCODE_F1, KMOD_LALT, nullptr}, {key(0x68, 0)}},
    {"f11", {SDL_SCANCODE_F11, KMOD_NONE, nullptr}, {key(0x85, 0)}},
    {"alt f12", {SDL_SCANCODE_F12, KMOD_LALT, nullptr}, {key(0x8C, 0)}},
    {"keypad 7, num lock off", {SDL_SCANCODE_KP_7, KMOD_NONE, nullptr}, {key(0x47, 0)}},
    {"keypad 7, num lock on", {SDL_SCANCODE_KP_7, KMOD_NUM, "7"}, {key(0x47, '7')}},
    {"keypad 7, num lock on and shift", {SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, nullptr}, {key(0x47, 0)}},
    {"keypad enter", {SDL_SCANCODE_KP_ENTER, KMOD_NONE, nullptr}, {key(0xE0, 13)}},
    {"keypad slash", {SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, "/"}, {key(0xE0, '/')}},
    {"keypad plus", {SDL_SCANCODE_KP_PLUS, KMOD_NUM, "+"}, {key(0x4E, '+')}},
    {"ctrl c is the break key", {SDL_SCANCODE_C, KMOD_LCTRL, nullptr}, {act(Kind::press_break)}},
    {"ctrl pause is the break key", {SDL_SCANCODE_PAUSE, KMOD_RCTRL, nullptr}, {act(Kind::press_break)}},
    {"pause alone stores nothing", {SDL_SCANCODE_PAUSE, KMOD_NONE, nullptr}, {}},
    {"alt enter is the host's", {SDL_SCANCODE_RETURN, KMOD_LALT, nullptr}, {act(Kind::toggle_fullscreen)}},
    {"alt keypad enter too", {SDL_SCANCODE_KP_ENTER, KMOD_RALT, nullptr}, {act(Kind::toggle_fullscreen)}},
    {"print screen is the host's", {SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, nullptr}, {act(Kind::screenshot)}},
    {"shift print screen records", {SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT, nullptr}, {act(Kind::toggle_recording)}},
    {"right shift too", {SDL_SCANCODE_PRINTSCREEN, KMOD_RSHIFT, nullptr}, {act(Kind::toggle_recording)}},
    {"ctrl print screen reaches the program", {SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL, nullptr}, {key(0x72, 0)}},
    // The keys emulators use, for desktops that take PrintScreen for themselves.
    {"ctrl f5 is the host's screenshot", {SDL_SCANCODE_F5, KMOD_LCTRL, nullptr}, {act(Kind::screenshot)}},
    {"right ctrl f5 too", {SDL_SCANCODE_F5, KMOD_RCTRL, nullptr}, {act(Kind::screenshot)}},
    {"ctrl f5 with num and caps lock on",
     {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_NUM | KMOD_CAPS, nullptr},
     {act(Kind::screenshot)}},
    {"ctrl alt f5 records", {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LALT, nullptr}, {act(Kind::toggle_recording)}},
    {"right ctrl and alt f5 too", {SDL_SCANCODE_F5, KMOD_RCTRL | KMOD_RALT, nullptr}, {act(Kind::toggle_recording)}},
    {"f5 reaches the program", {SDL_SCANCODE_F5, KMOD_NONE, nullptr}, {key(0x3F, 0)}},
    {"alt f5 reaches the program", {SDL_SCANCODE_F5, KMOD_LALT, nullptr}, {key(0x6C, 0)}},
    {"ctrl shift f5 reaches the program", {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LSHIFT, nullptr}, {key(0x62, 0)}},
    {"ctrl alt shift f5 reaches the program",
     {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LALT | KMOD_LSHIFT, nullptr},
     {key(0x6C, 0)}},
    {"ctrl f6 reaches the program", {SDL_SCANCODE_F6, KMOD_LCTRL, nullptr}, {key(0x63, 0)}},
    {"ctrl alt f6 reaches the program", {SDL_SCANCODE_F6, KMOD_LCTRL | KMOD_LALT, nullptr}, {key(0x6D, 0)}},
    {"ctrl alt print screen is no hotkey", {SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL | KMOD_LALT, nullptr}, {}},
    {"another layout's letter comes from its text", {SDL_SCANCODE_Y, KMOD_NONE, "z"}, {key(0x2C, 'z')}},
    {"accented text becomes its code page 437 byte", {SDL_SCANCODE_E, KMOD_NONE, "\xC3\xA9"}, {key(0x00, 0x82)}},
    {"text with no code page 437 form is dropped", {SDL_SCANCODE_E, KMOD_LALT, "\xE2\x82\xAC"}, {}},
    {"a key the PC lacks types its text", {SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, "<"}, {key(0x33, '<')}},
    {"a key the PC lacks and no text", {SDL_SCANCODE_APPLICATION, KMOD_NONE, nullptr}, {}},
    {"a character key with no text is dropped", {SDL_SCANCODE_A, KMOD_NONE, nullptr}, {}},
    {"shift alone", {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nullptr}, {}},
};

// gtest accepts only distinct parameter names of letters, digits and underscores, so the spaced
// labels go through case_name::by() and are not used raw.
INSTANTIATE_TEST_SUITE_P(Keys, OneKey, ::testing::ValuesIn(cases), case_name::by(&Case::name));

TEST(KeySequences, EachKeyOnceAndInOrder) {
    // Key events and text arrive interleaved in one batch; nothing is doubled or reordered.
    const std::vector<Effect> got = route({
        {SDL_SCANCODE_P, KMOD_NONE, "p"},
        {SDL_SCANCODE_X, KMOD_LALT, nullptr},  // Alt held back until the next key shows no text came
        {SDL_SCANCODE_DOWN, KMOD_NONE, nullptr},
        {SDL_SCANCODE_A, KMOD_LCTRL, nullptr},
        {SDL_SCANCODE_I, KMOD_NONE, "i"},
    });
    // Alt+X must stand second although it is released only when the down arrow arrives: the held
    // key goes out before the one that releases it. The parentheses around the vector keep the
    // macro from splitting its braces at the commas.
    EXPECT_EQ(got, (std::vector<Effect>{key(0x19, 'p'), key(0x2D, 0), key(0x50, 0xE0), key(0x1E, 1), key(0x17, 'i')}));
}

TEST(KeySequences, TextWithoutAKeyIsTyped) {
    // An input method may send several characters, or text with no key event at all.
    frontends::KeyRouter r;
    std::vector<frontends::KeyAction> out;
    // No key_down() comes first, so the scan codes can be found only from the characters: 'a'
    // gives 0x1E and 'b' gives 0x30, one keystroke for each character of the string.
    r.text("ab", out);
    r.end_of_batch(out);
    EXPECT_EQ(effects(out), (std::vector<Effect>{key(0x1E, 'a'), key(0x30, 'b')}));
}

TEST(KeySequences, RepeatedKeyTypesEachTime) {
    // A held key arrives as repeated key-downs, each with its text. Both must survive, so the
    // router may not treat an identical second press as a duplicate.
    EXPECT_EQ(route({{SDL_SCANCODE_B, KMOD_NONE, "b"}, {SDL_SCANCODE_B, KMOD_NONE, "b"}}),
              (std::vector<Effect>{key(0x30, 'b'), key(0x30, 'b')}));
}

// Both presses share one router and one batch. A leaked "1" would add a keystroke, and a
// swallowing state left on would lose the "2"; the single expected keystroke rules out both.
TEST(KeySequences, SwallowedTextDoesNotLeakIntoTheNextKey) {
    // Ctrl+1's text is dropped; the next key's text is its own again.
    EXPECT_EQ(route({{SDL_SCANCODE_1, KMOD_LCTRL, "1"}, {SDL_SCANCODE_2, KMOD_NONE, "2"}}),
              (std::vector<Effect>{key(0x03, '2')}));
}

}  // namespace
