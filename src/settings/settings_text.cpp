/*
 * Lays out the rows of settings_table as Markdown and as help text. settings_help makes two items
 * of each row, both through help_item, which does the padding and wrapping.
 */
#include "settings/settings_text.hpp"

#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"

namespace settings {

namespace {

constexpr std::size_t help_width = 80;

}  // namespace

std::string settings_markdown_table() {
    std::string out = "| Setting | Values | Default | What it does |\n|---|---|---|---|\n";
    for (const SettingEntry& e : settings_table()) {
        // The backquotes inside the texts stay, since Markdown reads them as code.
        out += "| `" + std::string(e.name) + "` | " + std::string(e.values) + " | " + std::string(e.default_value) +
               " | " + std::string(e.help) + " |\n";
    }
    return out;
}

std::string settings_help(bool runner_only) {
    std::string out;
    for (const SettingEntry& e : settings_table()) {
        if (runner_only && !e.runner) continue;
        // What it takes on the name's line, what it does below.
        out +=
            help_item(e.name, std::string(e.values) + " (default: " + std::string(e.default_value) + ")", help_column);
        // An empty left side leaves only the indent, so the help lines up under the values.
        out += help_item("", e.help, help_column);
    }
    return out;
}

std::string help_item(std::string_view left, std::string_view right, std::size_t column) {
    std::string out = "  " + std::string(left);
    // At column 27 a `left` of 23 characters still leaves two spaces before the text; one of 24
    // sends the text to the next line.
    if (out.size() + 1 >= column) {
        out += '\n';
        out.append(column, ' ');
    } else {
        out.append(column - out.size(), ' ');
    }
    const std::string text = plain_text(right);
    std::size_t line = column;  // columns used on the current line
    bool first_word = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::size_t n = end - pos;
        // With 75 columns used, a word of 4 makes 80 and fits, while one of 5 wraps. The first
        // word is never wrapped, which would leave a blank line.
        if (!first_word && line + 1 + n > help_width) {
            out += '\n';
            out.append(column, ' ');
            line = column;
        } else if (!first_word) {
            out += ' ';
            ++line;
        }
        out.append(text, pos, n);
        line += n;
        first_word = false;
        pos = end;
    }
    out += '\n';
    return out;
}

}  // namespace settings
