#pragma once
#include <optional>
#include <string_view>

namespace pc {

// The display hardware the emulated PC is fitted with.
enum class Adapter { vga, ega, ega64, cga, hercules, egamono };

std::optional<Adapter> parse_adapter(std::string_view name);

}  // namespace pc
