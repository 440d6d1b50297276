// The page's keys: KeyboardEvent.code to the PC key at that place.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "case_name.hpp"
#include "frontends/web/dom_key_map.hpp"

namespace {

using K = pc::PcKey;

// One browser code and the key it must give; nullopt where the page is to pass no PC key on.
struct Case {
    const char* code;
    std::optional<K> key;
};

// PrintToString puts the code in quotes, so that the empty one can still be seen in a failure
// message.
void PrintTo(const Case& c, std::ostream* os) { *os << testing::PrintToString(c.code); }

class CodeToKey : public ::testing::TestWithParam<Case> {};

TEST_P(CodeToKey, IsThePcKeyAtThatPlace) {
    // Compares optionals, so a code that should give nothing fails on any key, and one that should
    // give a key fails on nullopt.
    EXPECT_EQ(web::pc_key_for_code(GetParam().code), GetParam().key) << GetParam().code;
}

// A sample by kind, with the codes that must be refused; that no PC key is left out is checked by
// EveryPcKeyHasACode.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeToKey,
    ::testing::Values(
        // Letters by place: KeyQ is Q on a US board, A on a French one.
        Case{"KeyA", K::a}, Case{"KeyQ", K::q}, Case{"KeyZ", K::z}, Case{"KeyP", K::p}, Case{"Digit1", K::d1},
        Case{"Digit0", K::d0}, Case{"Escape", K::esc}, Case{"Enter", K::enter}, Case{"Space", K::space},
        Case{"Backquote", K::grave}, Case{"Equal", K::equals}, Case{"Quote", K::quote}, Case{"Backslash", K::backslash},
        // The grey keys are not the keypad's, whatever Num Lock says.
        Case{"ArrowDown", K::down}, Case{"PageUp", K::pgup}, Case{"Home", K::home}, Case{"Numpad2", K::kp2},
        Case{"Numpad9", K::kp9}, Case{"NumpadEnter", K::kp_enter}, Case{"NumpadDivide", K::kp_slash},
        Case{"NumpadDecimal", K::kp_period}, Case{"F1", K::f1}, Case{"F10", K::f10}, Case{"F12", K::f12},
        Case{"PrintScreen", K::print_screen}, Case{"Pause", K::pause},
        // Keys that store nothing on their own, and ones the PC lacks.
        Case{"ShiftLeft", std::nullopt}, Case{"ControlRight", std::nullopt}, Case{"AltLeft", std::nullopt},
        Case{"MetaLeft", std::nullopt}, Case{"CapsLock", std::nullopt}, Case{"IntlBackslash", std::nullopt},
        Case{"F13", std::nullopt}, Case{"ContextMenu", std::nullopt},
        // Codes are case-sensitive names, not characters.
        Case{"keya", std::nullopt}, Case{"a", std::nullopt}, Case{"", std::nullopt}),
    case_name::by(&Case::code));

// Shows that the map covers the PC keys without naming them twice: each listed code must give a
// key, no two the same one, and the number of keys reached must equal the number there are. A key
// added to PcKey needs its browser code added to this list. GoogleTest registers the parameterised
// suite as Cases/CodeToKey, so this plain test stands apart from it.
TEST(CodeToKey, EveryPcKeyHasACode) {
    // Every key the PC table knows must be reachable from a browser.
    const char* codes[] = {
        "Escape",
        "F1",
        "F2",
        "F3",
        "F4",
        "F5",
        "F6",
        "F7",
        "F8",
        "F9",
        "F10",
        "F11",
        "F12",
        "Backquote",
        "Digit1",
        "Digit2",
        "Digit3",
        "Digit4",
        "Digit5",
        "Digit6",
        "Digit7",
        "Digit8",
        "Digit9",
        "Digit0",
        "Minus",
        "Equal",
        "Backspace",
        "Tab",
        "KeyQ",
        "KeyW",
        "KeyE",
        "KeyR",
        "KeyT",
        "KeyY",
        "KeyU",
        "KeyI",
        "KeyO",
        "KeyP",
        "BracketLeft",
        "BracketRight",
        "Enter",
        "KeyA",
        "KeyS",
        "KeyD",
        "KeyF",
        "KeyG",
        "KeyH",
        "KeyJ",
        "KeyK",
        "KeyL",
        "Semicolon",
        "Quote",
        "Backslash",
        "KeyZ",
        "KeyX",
        "KeyC",
        "KeyV",
        "KeyB",
        "KeyN",
        "KeyM",
        "Comma",
        "Period",
        "Slash",
        "Space",
        "Insert",
        "Delete",
        "Home",
        "End",
        "PageUp",
        "PageDown",
        "ArrowUp",
        "ArrowDown",
        "ArrowLeft",
        "ArrowRight",
        "Numpad0",
        "Numpad1",
        "Numpad2",
        "Numpad3",
        "Numpad4",
        "Numpad5",
        "Numpad6",
        "Numpad7",
        "Numpad8",
        "Numpad9",
        "NumpadDecimal",
        "NumpadAdd",
        "NumpadSubtract",
        "NumpadMultiply",
        "NumpadDivide",
        "NumpadEnter",
        "PrintScreen",
        "Pause",
    };
    std::set<int> reached;
    for (const char* c : codes) {
        const auto k = web::pc_key_for_code(c);
        // Has to stop the test here, as the next line dereferences the optional.
        ASSERT_TRUE(k) << c;
        // insert reports false in second when the key is already in the set, which names the code
        // that repeats it.
        EXPECT_TRUE(reached.insert(static_cast<int>(*k)).second) << c << " gives a key another code gives";
    }
    // Counts the keys by the last one's number, so it holds only while PcKey runs from 0 without
    // gaps and pause stays at its end. A key put after pause would not be counted here, and if it
    // were in the list above, the set would come out one too large.
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(K::pause) + 1);
}

}  // namespace
