#include "settings/nearest_double.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// What the standard library makes of the same digits: the nearest double, ties
// to even. from_chars rather than strtod, which mingw-w64's C library rounds
// wrongly among the smallest subnormals.
double library_double(const std::string& whole, const std::string& fraction) {
    const std::string text = whole + (fraction.empty() ? "" : "." + fraction);
    double d = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
    // Out of range: past the largest double, or below half the smallest.
    if (error == std::errc::result_out_of_range) return whole.find_first_not_of('0') != whole.npos ? HUGE_VAL : 0.0;
    EXPECT_EQ(error, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return d;
}

void expect_as_library(const std::string& whole, const std::string& fraction) {
    const double want = library_double(whole, fraction), got = settings::nearest_double(whole, fraction);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << whole << "." << fraction << ": " << got << " against " << want;
}

// Decimal text arithmetic for exact test values: `decimal` times f.
std::string times(std::string decimal, int f) {
    int carry = 0;
    for (auto d = decimal.rbegin(); d != decimal.rend(); ++d) {
        const int v = (*d - '0') * f + carry;
        *d = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    for (; carry; carry /= 10) decimal.insert(decimal.begin(), static_cast<char>('0' + carry % 10));
    return decimal;
}
std::string power(int base, int n) {
    std::string s = "1";
    while (n-- > 0) s = times(s, base);
    return s;
}
// m * 2^e as the digits after the point, for e < 0: m * 5^-e / 10^-e.
std::string fraction_of(int m, int e) {
    const std::string digits = times(power(5, -e), m);
    return std::string(static_cast<std::size_t>(-e) - digits.size(), '0') + digits;
}
std::string minus_one(std::string decimal) {
    auto d = decimal.rbegin();
    for (; *d == '0'; ++d) *d = '9';
    --*d;
    return decimal;
}
// m * 2^e as a whole number, for e >= 0.
std::string whole_of(const std::string& m, int e) {
    std::string s = m;
    while (e-- > 0) s = times(s, 2);
    return s;
}

TEST(NearestDouble, EdgesOfTheDoubles) {
    const std::string max_mantissa = "9007199254740991";   // 2^53 - 1
    const std::string max_and_half = "18014398509481983";  // 2^54 - 1
    const struct {
        std::string whole, fraction;
    } cases[] = {
        {"0", ""},
        {"000", "000"},
        {"1", ""},
        {"", "5"},
        {"0", "1"},
        {"1000", ""},
        {"0", "01"},
        {"123", "456"},
        {"0", std::string(100, '3')},
        // Beyond 2^53: halfway cases, ties to even both ways, and just past halfway.
        {"9007199254740993", ""},
        {"9007199254740995", ""},
        {"9007199254740993", "0000000000000001"},
        {"18014398509481985", ""},
        // The largest double; halfway past it, which goes to infinity; just short of that; far past.
        {whole_of(max_mantissa, 971), ""},
        {whole_of(max_and_half, 970), ""},
        {minus_one(whole_of(max_and_half, 970)), ""},
        {std::string(400, '9'), ""},
        // The smallest subnormal; half of it, a tie that goes to zero; just past half.
        {"0", fraction_of(1, -1074)},
        {"0", fraction_of(1, -1075)},
        {"0", fraction_of(1, -1075) + "1"},
        {"0", fraction_of(3, -1075)},
        {"0", std::string(400, '0') + "1"},
        // The smallest normal, and a little under it.
        {"0", fraction_of(1, -1022)},
        {"0", fraction_of(1, -1022).substr(0, 330)},
    };
    for (const auto& c : cases) expect_as_library(c.whole, c.fraction);
    EXPECT_EQ(settings::nearest_double("0", fraction_of(1, -1075)), 0.0);
    EXPECT_EQ(settings::nearest_double(whole_of(max_and_half, 970), ""), HUGE_VAL);
}

TEST(NearestDouble, LongTextsAsTheCLibrary) {
    // The halfway point between two doubles needs hundreds of digits; a digit
    // far past it still decides which way a tie goes.
    const std::string half = fraction_of(1, -1075);
    const std::string near_one = "999999999999999944488848768742172978818416595458984375";  // 1 - 2^-54, a tie
    const std::string under_it = "999999999999999944488848768742172978818416595458984374";
    const struct {
        std::string whole, fraction;
    } cases[] = {
        {"0", half + std::string(100'000, '0') + "1"},
        {"0", half + std::string(100'000, '0')},
        {"0", std::string(100'000, '0') + "5"},
        {"0", near_one + std::string(5'000, '0') + "1"},
        {"0", near_one + std::string(5'000, '0')},
        {"0", under_it + std::string(5'000, '9')},
        {std::string(100'000, '7'), ""},
        {"1", std::string(100'000, '3')},
    };
    for (const auto& c : cases) expect_as_library(c.whole, c.fraction);
    EXPECT_EQ(settings::nearest_double("0", near_one), 1.0);
    EXPECT_LT(settings::nearest_double("0", under_it + std::string(5'000, '9')), 1.0);
}

TEST(NearestDouble, RandomDigitsAsTheCLibrary) {
    std::mt19937 rng(12345);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
        return s;
    };
    for (int i = 0; i < 3000; ++i) {
        const int w = static_cast<int>(rng() % 25), f = static_cast<int>(rng() % (i % 10 == 0 ? 340 : 25));
        expect_as_library(digits(w) + (w == 0 ? "0" : ""), digits(f));
    }
}

}  // namespace
