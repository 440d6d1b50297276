/*
 * Builds the name of an unfinished file, and takes such a name apart again to find its process id.
 * The reading goes from the end backwards, since the output's own name may hold dots, dashes or
 * even the marker, while the tail has a fixed form.
 */
#include "output/temporary_file_name.hpp"

#include <limits>

namespace output {

namespace {

constexpr std::string_view marker = ".facetraglass-";
constexpr std::size_t letter_count = 6;
// Room for the dot, the marker, ten digits, the dash and the letters in 255 bytes.
constexpr std::size_t max_name_kept = 255 - 1 - marker.size() - 10 - 1 - letter_count;

bool is_letter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string temporary_file_name(std::string_view name, std::int32_t pid, std::string_view letters) {
    std::string out = ".";
    out += name.substr(0, max_name_kept);
    out += marker;
    out += std::to_string(pid);
    out += '-';
    out += letters;
    return out;
}

std::optional<std::int32_t> temporary_file_owner(std::string_view name) {
    // The shortest name let through has 24 bytes, 14 of them the marker, so the cuts below stay
    // inside it.
    if (name.size() < 1 + 1 + marker.size() + 1 + 1 + letter_count || name.front() != '.') return std::nullopt;
    const std::string_view letters = name.substr(name.size() - letter_count);
    for (const char c : letters)
        if (!is_letter(c)) return std::nullopt;
    std::string_view rest = name.substr(0, name.size() - letter_count);
    if (rest.back() != '-') return std::nullopt;
    rest.remove_suffix(1);
    const std::size_t digits_from = rest.find_last_not_of("0123456789") + 1;
    const std::string_view digits = rest.substr(digits_from);
    // std::to_string writes no leading zero, so "042" is refused; at most ten digits keep the sum
    // below well within a long long.
    if (digits.empty() || digits.front() == '0' || digits.size() > 10) return std::nullopt;
    rest.remove_suffix(digits.size());
    // The output's own name comes first, one byte at least.
    if (rest.size() < 1 + 1 + marker.size() || rest.substr(rest.size() - marker.size()) != marker) return std::nullopt;
    long long pid = 0;
    for (const char c : digits) pid = pid * 10 + (c - '0');
    // Ten digits can still go past 2147483647, the largest id that fits.
    if (pid > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(pid);
}

}  // namespace output
