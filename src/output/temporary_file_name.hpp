#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace output {

// The name of an output's unfinished file beside it: ".NAME.facetraglass-PID-XXXXXX",
// NAME the output's own (cut to fit in a name's 255 bytes), PID the writing process
// and six letters or digits that keep its files apart. The dot hides it from plain
// listings; the rest lets a later run tell the program's leftovers from other files.
std::string temporary_file_name(std::string_view name, std::int32_t pid, std::string_view letters);

// The process id in a name of that form; none for any other name.
std::optional<std::int32_t> temporary_file_owner(std::string_view name);

}  // namespace output
