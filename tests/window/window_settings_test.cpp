// The window's own settings: the adopted window's id and screenshot names.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "frontends/window/adopted_window.hpp"
#include "frontends/window/screenshot_name.hpp"

namespace {

// Window ids must parse strictly from decimal or 0x hexadecimal text, and screenshot names must
// take the lowest free number. Each IdCase row is one run of the parameterised test; the
// screenshot tests answer for the disk with a predicate.
struct IdCase {
    const char* text;
    std::optional<unsigned long> id;
};

class WindowId : public ::testing::TestWithParam<IdCase> {};

TEST_P(WindowId, ParsesWhatXscreensaverWrites) {
    const IdCase& c = GetParam();
    EXPECT_EQ(window::parse_window_id(c.text), c.id) << (c.text ? c.text : "(null)");
}

// The first three rows are one id, 0x40000C being 4194316. 0xFFFFFFFF is still accepted but
// 0x100000000 refused, even where unsigned long has 64 bits.
INSTANTIATE_TEST_SUITE_P(Ids, WindowId,
                         ::testing::Values(IdCase{"0x40000C", 0x40000Cul}, IdCase{"0x40000c", 0x40000Cul},
                                           IdCase{"4194316", 4194316ul}, IdCase{"0xFFFFFFFF", 0xFFFFFFFFul},
                                           IdCase{nullptr, std::nullopt}, IdCase{"", std::nullopt},
                                           IdCase{"0", std::nullopt}, IdCase{"0x", std::nullopt},
                                           IdCase{"0x40000C ", std::nullopt}, IdCase{"window", std::nullopt},
                                           IdCase{"-5", std::nullopt}, IdCase{"0x100000000", std::nullopt}));

TEST(ScreenshotName, FirstFreeNumber) {
    std::set<std::string> files;
    // Captured by reference, so refilling the set below changes its answers.
    auto exists = [&](const std::string& n) { return files.count(n) > 0; };
    EXPECT_EQ(window::next_screenshot_name(exists), "facetraglass-0001.png");
    // The gap at 3 must win: counting files would give 4, following the highest 5.
    files = {"facetraglass-0001.png", "facetraglass-0002.png", "facetraglass-0004.png"};
    EXPECT_EQ(window::next_screenshot_name(exists), "facetraglass-0003.png");
}

TEST(ScreenshotName, NoneLeft) {
    // With every name taken, the search must still end, returning an empty name.
    EXPECT_EQ(window::next_screenshot_name([](const std::string&) { return true; }), "");
}

}  // namespace
