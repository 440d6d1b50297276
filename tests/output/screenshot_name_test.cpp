// The window's capture names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "case_name.hpp"
#include "output/screenshot_name.hpp"

namespace {

TEST(CaptureName, NumberAndExtension) {
    EXPECT_EQ(output::capture_name(1, "png"), "facetraglass-0001.png");
    EXPECT_EQ(output::capture_name(9999, "gif"), "facetraglass-9999.gif");
}

struct FreeNumberCase {
    const char* what;
    int from;
    // Names the folder already holds. A number is free only when neither its png nor its gif is
    // here.
    std::set<std::string> taken;
    // Zero stands for no free number, as when the search starts past 9999.
    int expected;
};

// gtest finds this through the argument's type, so a failing case prints its label instead of the
// struct's raw bytes.
void PrintTo(const FreeNumberCase& c, std::ostream* os) { *os << c.what; }

class FreeNumber : public ::testing::TestWithParam<FreeNumberCase> {};

TEST_P(FreeNumber, IsTheFirstWithNeitherKind) {
    const FreeNumberCase& c = GetParam();
    // The folder is only a predicate on names, so no file is made. In the gap case 1 and 2 have a
    // png, 3 has neither kind and is returned, although 4 is taken again.
    EXPECT_EQ(output::next_free_capture_number(c.from, [&](const std::string& n) { return c.taken.count(n) > 0; }),
              c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeNumber,
    ::testing::Values(
        FreeNumberCase{"an empty folder", 1, {}, 1},
        FreeNumberCase{"a gap", 1, {"facetraglass-0001.png", "facetraglass-0002.png", "facetraglass-0004.png"}, 3},
        FreeNumberCase{
            "a recording takes its number from screenshots", 1, {"facetraglass-0001.png", "facetraglass-0002.gif"}, 3},
        FreeNumberCase{"and a screenshot from recordings", 1, {"facetraglass-0001.gif"}, 2},
        FreeNumberCase{"other names do not count", 1, {"facetraglass-0001.jpg", "facetraglass-1.png"}, 1},
        FreeNumberCase{"from a later number on", 3, {"facetraglass-0003.png"}, 4},
        FreeNumberCase{"from before the first", 0, {}, 1}, FreeNumberCase{"the last one", 9999, {}, 9999},
        FreeNumberCase{"past the last", 10000, {}, 0}),
    case_name::by(&FreeNumberCase::what));

// With every name taken the search must still end.
TEST(FreeNumber, NoneLeft) {
    EXPECT_EQ(output::next_free_capture_number(1, [](const std::string&) { return true; }), 0);
}

}  // namespace
