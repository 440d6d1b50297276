// When the page's wait hands the browser a turn.
#include <gtest/gtest.h>

#include <optional>

#include "frontends/web/page_yield.hpp"

namespace {

// Nanoseconds in a millisecond. The times passed in are nanoseconds while the expected wait is in
// milliseconds: from 100 * ms until 112 * ms gives 12.0.
constexpr std::int64_t ms = 1'000'000;

struct YieldCase {
    const char* what;
    std::int64_t now, until, last_yield;
    bool picture_put, keys_in_hand;
    // Empty means carry on without giving the browser a turn; 0.0 means give a turn but wait no
    // longer than that. The two must not be confused.
    std::optional<double> expected;
};

// Keys in hand outrank everything else. Otherwise time left is returned, rounded up to whole
// milliseconds. When none is left, the time since the last turn decides: 5 ms is too short and 10
// ms is enough, but with a picture put 4 ms is enough while 1 ms is not.
TEST(PageYield, WaitsTheTimeLeftOrGivesATurnWhenBehind) {
    const YieldCase cases[] = {
        {"ahead: the time left", 100 * ms, 112 * ms, 99 * ms, false, false, 12.0},
        {"ahead by part of a millisecond: a whole one", 100 * ms, 100 * ms + 1, 99 * ms, false, false, 1.0},
        {"ahead, long after the last turn: still the time left", 100 * ms, 103 * ms, 0, false, false, 3.0},
        {"due, a turn just given: on at once", 100 * ms, 100 * ms, 95 * ms, false, false, std::nullopt},
        {"behind, a turn just given: on at once", 500 * ms, 100 * ms, 495 * ms, false, false, std::nullopt},
        {"behind, the browser held a whole budget: a turn", 500 * ms, 100 * ms, 490 * ms, false, false, 0.0},
        {"far behind, held for seconds: a turn", 9000 * ms, 100 * ms, 100 * ms, false, false, 0.0},
        {"behind, a picture put, held a quarter frame since the last turn: a turn to show it", 500 * ms, 100 * ms,
         496 * ms, true, false, 0.0},
        {"due just after a turn and a put (running ahead of a still picture): on, its sleep comes soon", 100 * ms,
         100 * ms, 99 * ms, true, false, std::nullopt},
        {"ahead, a picture put: the time left", 100 * ms, 112 * ms, 99 * ms, true, false, 12.0},
        {"keys in hand: typed first, however things stand", 100 * ms, 112 * ms, 0, false, true, std::nullopt},
        {"keys in hand while behind", 500 * ms, 100 * ms, 0, false, true, std::nullopt},
    };
    for (const YieldCase& c : cases) {
        // The optionals are compared whole, so an empty result never equals 0.0.
        EXPECT_EQ(web::page_yield_ms(c.now, c.until, c.last_yield, c.picture_put, c.keys_in_hand), c.expected)
            << c.what;
    }
}

}  // namespace
