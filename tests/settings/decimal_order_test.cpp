// Decimal numbers compared on their digits, as the settings' bounds are.
#include "settings/decimal_order.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OrderCase {
    std::string a, b;
    int order;  // of a against b
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.a << " against " << c.b; }

const std::string kZeros24(24, '0');

const OrderCase kOrderCases[] = {
    {"1000", "1000", 0},
    {"1000.000", "1000", 0},
    {"0001000", "1000", 0},
    {"0001000.0", "1000.00", 0},
    {"0.01", "0.0100", 0},
    {"000.010", "0.01", 0},
    {"0", "0.0", 0},
    {"000", "0", 0},
    // One in the 25th decimal either side of a bound.
    {"1000." + kZeros24 + "1", "1000", 1},
    {"0.00" + std::string(22, '9') + "9", "0.01", -1},
    {"0.01" + std::string(22, '0') + "1", "0.01", 1},
    // Lengths of the whole part decide, once its leading zeros are gone...
    {"999.99", "1000", -1},
    {"10", "9.999", 1},
    {"01", "9", -1},
    // ...and then the digits, the whole part before the fraction.
    {"1234", "1243", -1},
    {"2.1", "1.9", 1},
    {"0.5", "0.51", -1},
    {"0.05", "0.5", -1},
    {"0.50", "0.5", 0},
    {"0.1", "0.09999", 1},
    {"0", "0.000001", -1},
    {std::string(400, '9'), "1" + std::string(400, '0'), -1},
    {"1" + std::string(400, '0') + ".5", "1" + std::string(400, '0'), 1},
};

class DecimalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(DecimalOrder, ComparesOnTheDigits) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(settings::compare_decimals(c.a, c.b), c.order);
    EXPECT_EQ(settings::compare_decimals(c.b, c.a), -c.order) << "the other way round";
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalOrder, testing::ValuesIn(kOrderCases));

TEST(DecimalWithin, TakesBothBoundsAndNothingPast) {
    const struct {
        const char* text;
        bool within;
    } cases[] = {{"0.01", true},
                 {"1000", true},
                 {"1000.0", true},
                 {"2.5", true},
                 {"0.009", false},
                 {"1000.5", false},
                 {"0", false},
                 {"1000.000000000000000000000000001", false},
                 {"0.0099999999999999999999999999", false}};
    for (const auto& c : cases) EXPECT_EQ(settings::decimal_within(c.text, "0.01", "1000"), c.within) << c.text;
}

}  // namespace
