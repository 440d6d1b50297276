#pragma once
// What the screensaver's settings dialog chooses, and how it is kept.
#include <string>
#include <string_view>
#include <vector>

namespace saver {

struct SaverChoices {
    char speed = '9';                // the program's speed digit
    bool random_background = false;  // "B": a random background colour
    std::string adapter = "vga";     // FACETRAGLASS_ADAPTER
};

// The adapters the dialog offers: those the program draws on.
inline constexpr const char* offered_adapters[] = {"vga", "ega", "ega64"};

// The program's command line after its name: the digit, then "B" if asked.
std::vector<std::string> program_args(const SaverChoices& c);

// Choices as kept (three strings), each one that is missing or not understood
// left at its default: what another version or a hand edit left is no error.
SaverChoices choices_from(std::string_view speed, std::string_view background, std::string_view adapter);

// What is kept for each choice, as choices_from reads it.
std::string speed_text(const SaverChoices& c);
std::string background_text(const SaverChoices& c);

}  // namespace saver
