#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace settings {

// The README's table of the settings, in Markdown, one line a setting.
std::string settings_markdown_table();

// The settings as --help lists them (with `runner_only`, those
// facetraglass-capture honours), wrapped to 80 columns.
std::string settings_help(bool runner_only);

// The column --help lists start their texts in.
inline constexpr std::size_t help_column = 27;

// One item of a --help list: "  LEFT" then `right` (backquotes dropped) from
// column `column`, wrapped to 80 columns; `right` starts on the next line when
// `left` reaches the column. Every line ends with a newline.
std::string help_item(std::string_view left, std::string_view right, std::size_t column);

}  // namespace settings
