/*
 * Picks the browser's next turn from the caller's times and flags, keeping no state.
 */
#include "frontends/web/page_yield.hpp"

namespace web {

std::optional<double> page_yield_ms(std::int64_t now, std::int64_t until, std::int64_t last_yield, bool picture_put,
                                    bool keys_in_hand) {
    if (keys_in_hand) return std::nullopt;
    // One nanosecond left gives 1 ms; 1'000'001 give 2.
    if (now < until) return static_cast<double>((until - now + 999'999) / 1'000'000);
    const std::int64_t held = now - last_yield;
    if (held >= yield_every_ns || (picture_put && held >= show_within_ns)) return 0.0;
    return std::nullopt;
}

}  // namespace web
