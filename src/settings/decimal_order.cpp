#include "settings/decimal_order.hpp"

namespace settings {

namespace {

struct Parts {
    std::string_view whole;     // without leading zeros
    std::string_view fraction;  // without trailing zeros
};

Parts parts(std::string_view text) {
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    return {whole, fraction};
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int compare_decimals(std::string_view a, std::string_view b) {
    const Parts pa = parts(a), pb = parts(b);
    // With no leading zeros, the longer whole part is the larger number.
    if (pa.whole.size() != pb.whole.size()) return pa.whole.size() < pb.whole.size() ? -1 : 1;
    if (const int w = pa.whole.compare(pb.whole)) return sign(w);
    // With no trailing zeros, a fraction that is a prefix of the other is the smaller.
    return sign(pa.fraction.compare(pb.fraction));
}

bool decimal_within(std::string_view text, std::string_view low, std::string_view high) {
    return compare_decimals(text, low) >= 0 && compare_decimals(text, high) <= 0;
}

}  // namespace settings
