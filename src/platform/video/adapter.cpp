/*
 * Finds an adapter by its name in one fixed table.
 */
#include "platform/video/adapter.hpp"

namespace pc {

namespace {
struct AdapterName {
    Adapter adapter;
    std::string_view name;
};
constexpr AdapterName names[] = {
    {Adapter::vga, "vga"}, {Adapter::ega, "ega"},           {Adapter::ega64, "ega64"},
    {Adapter::cga, "cga"}, {Adapter::hercules, "hercules"}, {Adapter::egamono, "egamono"},
};
}  // namespace

std::optional<Adapter> parse_adapter(std::string_view name) {
    // The whole name must match, case included: "ega" does not stop at "ega64", and "VGA" gives
    // nullopt.
    for (const auto& n : names)
        if (n.name == name) return n.adapter;
    return std::nullopt;
}

}  // namespace pc
