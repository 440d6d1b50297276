#include "settings/nearest_double.hpp"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace settings {

namespace {

// A natural number in 32-bit limbs, least significant first: just what exact
// comparisons of a decimal with a binary number need.
class Natural {
public:
    explicit Natural(std::uint64_t v = 0) {
        for (; v; v >>= 32) limbs_.push_back(static_cast<std::uint32_t>(v));
    }
    void mul_add(std::uint32_t f, std::uint32_t add = 0) {
        std::uint64_t carry = add;
        for (std::uint32_t& l : limbs_) {
            carry += static_cast<std::uint64_t>(l) * f;
            l = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    void mul_pow10(int n) {
        for (; n >= 9; n -= 9) mul_add(1'000'000'000);
        for (; n > 0; --n) mul_add(10);
    }
    void shift_left(int bits) {
        if (limbs_.empty() || bits <= 0) return;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
        if (const int s = bits % 32) {
            std::uint32_t carry = 0;
            for (std::uint32_t& l : limbs_) {
                const std::uint32_t next = l >> (32 - s);
                l = (l << s) | carry;
                carry = next;
            }
            if (carry) limbs_.push_back(carry);
        }
    }
    void add(const Natural& b) {
        if (limbs_.size() < b.limbs_.size()) limbs_.resize(b.limbs_.size(), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            carry += static_cast<std::uint64_t>(limbs_[i]) + (i < b.limbs_.size() ? b.limbs_[i] : 0);
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // This times m.
    Natural times(std::uint64_t m) const {
        Natural high = *this, low = *this;
        high.mul_add(static_cast<std::uint32_t>(m >> 32));
        high.shift_left(32);
        low.mul_add(static_cast<std::uint32_t>(m));
        high.add(low);
        return high;
    }
    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;  // no leading zero limb
};

// Decimal digits times 10^exp10, as a fraction of naturals made once, to be
// compared exactly with binary numbers m * 2^e.
class Decimal {
public:
    Decimal(std::string_view digits, int exp10) {
        for (char c : digits) numerator_.mul_add(10, static_cast<std::uint32_t>(c - '0'));
        if (exp10 >= 0)
            numerator_.mul_pow10(exp10);
        else
            denominator_.mul_pow10(-exp10);
    }
    // Against m * 2^e: -1, 0 or 1.
    int compare_with(std::uint64_t m, int e) const {
        Natural bin = denominator_.times(m);
        Natural dec = numerator_;
        if (e >= 0)
            bin.shift_left(e);
        else
            dec.shift_left(-e);
        return compare(dec, bin);
    }

private:
    Natural numerator_;
    Natural denominator_{1};
};

// std::bit_cast, which one of the C++ libraries we build with lacks.
double from_bits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The positive double of bit pattern `bits` (infinity included) as m * 2^e.
void split(std::uint64_t bits, std::uint64_t& m, int& e) {
    const int field = static_cast<int>(bits >> 52);
    m = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0) {
        e = -1074;
    } else {
        m |= std::uint64_t{1} << 52;
        e = field - 1075;
    }
}

}  // namespace

double nearest_double(std::string_view whole, std::string_view fraction) {
    // digits * 10^exp10, without leading or trailing zeros.
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole).append(fraction);
    int exp10 = -static_cast<int>(fraction.size());
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return 0.0;
    digits.erase(0, lead);
    const std::size_t last = digits.find_last_not_of('0');
    exp10 += static_cast<int>(digits.size() - last - 1);
    digits.erase(last + 1);
    // Past 800 significant digits the rest only tells whether the value lies a
    // little above the digits kept, which a last 1 says as well: no double's
    // halfway point needs more digits than that, and the arithmetic below stays
    // small for any length of text.
    constexpr std::size_t kept = 800;
    if (digits.size() > kept) {
        exp10 += static_cast<int>(digits.size() - kept) - 1;
        digits.resize(kept);
        digits += '1';
    }
    // Far past either end of the doubles there is nothing to weigh.
    const long magnitude = static_cast<long>(digits.size()) + exp10;  // 10^(magnitude-1) <= value < 10^magnitude
    if (magnitude > 310) return std::numeric_limits<double>::infinity();
    if (magnitude < -330) return 0.0;

    // Positive doubles are ordered as their bit patterns: the largest one not
    // above the value, found by halving, then it or the next, whichever is nearer.
    const Decimal value(digits, exp10);
    std::uint64_t lo = 0, hi = 0x7FF0000000000000;  // double(lo) <= value < double(hi), infinity at most
    std::uint64_t m;
    int e;
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        split(mid, m, e);
        (value.compare_with(m, e) >= 0 ? lo : hi) = mid;
    }
    split(lo, m, e);
    if (value.compare_with(m, e) == 0) return from_bits(lo);
    // Halfway to the next double; a tie goes to the even one.
    const int against_half = value.compare_with(2 * m + 1, e - 1);
    const bool up = against_half > 0 || (against_half == 0 && (lo & 1) != 0);
    return from_bits(up ? lo + 1 : lo);
}

}  // namespace settings
