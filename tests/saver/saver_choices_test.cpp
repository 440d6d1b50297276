// The dialog's choices as the program's command line, and as kept: what another
// version or a hand edit left in the registry falls back to the default.
#include "saver_choices.hpp"

#include <gtest/gtest.h>

#include "case_name.hpp"

namespace {

// Each row holds three texts as they are kept, then the arguments and adapter they must give. The
// expected adapter is a column of its own because a text that is not accepted gets replaced: "cga"
// goes in and "vga" comes out.
struct KeptCase {
    const char* name;
    const char* speed;
    const char* background;
    const char* adapter;
    std::vector<std::string> program_args;
    const char* adapter_used;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptChoices : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptChoices, GiveTheProgramItsArguments) {
    const KeptCase& c = GetParam();
    // The adapter is checked apart from the arguments because no row's argument list carries it:
    // "ega64" chosen with speed 3 and a random background still gives just "3" and "B".
    const saver::SaverChoices choices = saver::choices_from(c.speed, c.background, c.adapter);
    EXPECT_EQ(saver::program_args(choices), c.program_args);
    EXPECT_EQ(choices.adapter, c.adapter_used);
    // Kept again, they read back the same.
    const saver::SaverChoices again =
        saver::choices_from(saver::speed_text(choices), saver::background_text(choices), choices.adapter);
    EXPECT_EQ(saver::program_args(again), c.program_args);
    EXPECT_EQ(again.adapter, c.adapter_used);
}

using V = std::vector<std::string>;

// Each text falls back by itself. Speed "x" becomes 9 while the "random" beside it still adds "B",
// and "10" becomes 9 rather than being cut to its first digit. Matching is case-sensitive, so
// "EGA" gives vga and "Random" gives the plain background, which adds no argument.
INSTANTIATE_TEST_SUITE_P(Cases, KeptChoices,
                         ::testing::Values(KeptCase{"nothing_kept", "", "", "", V{"9"}, "vga"},
                                           KeptCase{"all_chosen", "3", "random", "ega64", V{"3", "B"}, "ega64"},
                                           KeptCase{"slowest_plain_ega", "0", "plain", "ega", V{"0"}, "ega"},
                                           KeptCase{"speed_not_a_digit", "x", "random", "vga", V{"9", "B"}, "vga"},
                                           KeptCase{"speed_two_digits", "10", "plain", "vga", V{"9"}, "vga"},
                                           KeptCase{"adapter_the_program_refuses", "5", "plain", "cga", V{"5"}, "vga"},
                                           KeptCase{"adapter_in_capitals", "5", "plain", "EGA", V{"5"}, "vga"},
                                           KeptCase{"background_misspelt", "5", "Random", "vga", V{"5"}, "vga"}),
                         case_name::by([](const KeptCase& c) { return std::string(c.name); }));

}  // namespace
