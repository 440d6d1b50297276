/*
 * Hands every caller the same read-only Costs object, holding its default values.
 */
#include "platform/costs.hpp"

namespace pc {

const Costs& period_costs() {
    static const Costs costs{};
    return costs;
}

}  // namespace pc
