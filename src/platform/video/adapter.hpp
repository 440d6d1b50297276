#pragma once
#include <optional>
#include <string_view>

namespace pc {

// The display hardware the emulated PC is fitted with.
enum class Adapter { vga, ega, ega64, cga, hercules, egamono };

std::optional<Adapter> parse_adapter(std::string_view name);
std::string_view adapter_name(Adapter a);

// Graphics driver numbers as the graphics library reports them.
namespace driver {
constexpr int detect = 0;
constexpr int cga = 1;
constexpr int ega = 3;
constexpr int ega64 = 4;
constexpr int egamono = 5;
constexpr int hercmono = 7;
constexpr int vga = 9;
constexpr int grNotDetected = -2;
}  // namespace driver

// What the built-in EGA/VGA driver's detection answers for an adapter.
// Negative: the driver does not serve it.
int detected_driver(Adapter a);

struct ModeRange {
    int lo, hi;
};
ModeRange mode_range(int driver);

}  // namespace pc
