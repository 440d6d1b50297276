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
constexpr int grFileNotFound = -3;
}  // namespace

std::optional<Adapter> parse_adapter(std::string_view name) {
    for (const auto& n : names)
        if (n.name == name) return n.adapter;
    return std::nullopt;
}

std::string_view adapter_name(Adapter a) {
    for (const auto& n : names)
        if (n.adapter == a) return n.name;
    return "?";
}

int detected_driver(Adapter a) {
    switch (a) {
    case Adapter::vga: return driver::vga;
    case Adapter::ega: return driver::ega;
    case Adapter::ega64: return driver::ega64;
    case Adapter::egamono: return driver::egamono;
    // Detected, but only the EGA/VGA driver is linked in and no driver file is
    // on disk: initgraph fails.
    case Adapter::cga:
    case Adapter::hercules: return grFileNotFound;
    }
    return driver::grNotDetected;
}

ModeRange mode_range(int drv) {
    switch (drv) {
    case driver::cga: return {0, 4};
    case driver::ega: return {0, 1};
    case driver::ega64: return {0, 1};
    case driver::egamono: return {3, 3};
    case driver::hercmono: return {0, 0};
    case driver::vga: return {0, 2};
    default: return {-1, -1};
    }
}

}  // namespace pc
