/*
 * Writes a string character by character at the cursor kept in the text screen, which graphics
 * modes share. The mode is read once per call and sets the grid size, how a cell is drawn and how
 * the picture scrolls.
 */
#include "platform/library/dos_console.hpp"

#include <algorithm>
#include <cstring>

#include "platform/library/bios_teletype.hpp"

namespace pc {

void console_write(Machine& m, std::string_view text) {
    const bool graphics = m.in_graphics();
    GraphicsAdapter& g = m.graphics();
    TextScreen& screen = m.text();
    const int rows = graphics ? std::max(1, g.height() / bios_font_height(g)) : TextScreen::rows;
    const int cols = graphics ? std::max(1, g.width() / 8) : TextScreen::cols;
    int& row = screen.cursor_row;
    int& col = screen.cursor_col;
    // On the last row the cursor stays and the picture moves up instead. The column is untouched,
    // so callers zero it first.
    auto line_feed = [&] {
        if (row + 1 < rows) {
            ++row;
            return;
        }
        if (graphics) {
            scroll_bios_rows(g);
        } else {
            std::uint8_t* mem = screen.memory();
            std::memmove(mem, mem + 160, TextScreen::bytes - 160);
            for (int i = TextScreen::bytes - 160; i < TextScreen::bytes; i += 2) {
                mem[i] = ' ';
                mem[i + 1] = 0x07;
            }
        }
    };
    for (const char c : text) {
        switch (c) {
        case '\n':  // text-mode stdout: LF goes out as CR LF
            col = 0;
            line_feed();
            break;
        case '\r': col = 0; break;
        case '\a': break;
        case '\b':
            // Only moves the cursor; the character there stays, and column 0 is the limit.
            if (col > 0) --col;
            break;
        default:
            if (graphics) {
                put_bios_char(g, col, row, static_cast<unsigned char>(c), 7);
            } else {
                screen.memory()[row * 160 + col * 2] = static_cast<std::uint8_t>(c);  // keeps the cell's attribute
            }
            // Wraps as soon as the last column is filled, so a newline right after a full row
            // leaves an empty row.
            if (++col >= cols) {
                col = 0;
                line_feed();
            }
        }
    }
}

}  // namespace pc
