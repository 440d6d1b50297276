/*
 * Hands out one shared, constant cost table, built on first use.
 */
#include "platform/machine/costs.hpp"

namespace pc {

const Costs& period_costs() {
    static const Costs costs{};
    return costs;
}

}  // namespace pc
