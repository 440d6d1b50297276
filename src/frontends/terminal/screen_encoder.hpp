#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/cell_grid.hpp"
#include "frontends/terminal/charset.hpp"
#include "frontends/terminal/colour_tier.hpp"

namespace terminal {

// Turns successive frames of one cell grid into the bytes that bring the terminal
// from the last frame to the next: only changed cells, with cursor moves and
// colour changes only where needed. It remembers what the terminal shows, so the
// bytes of one call must all reach the terminal before the next call. With
// Charset::ascii it writes each cell's ASCII stand-in and nothing outside
// printable ASCII.
class ScreenEncoder {
public:
    explicit ScreenEncoder(ColourTier tier, Charset charset = Charset::utf8) : tier_(tier), charset_(charset) {}

    // Appends the update to `out`; appends nothing when the grid is unchanged.
    // Looks only at the cells written since the last call, and takes the grid's
    // record of them.
    void encode(CellGrid& grid, std::string& out);

    // The terminal's contents are unknown (cleared, resized): the next encode
    // writes every cell.
    void forget();

    ColourTier tier() const { return tier_; }
    Charset charset() const { return charset_; }

private:
    struct Shown {
        char32_t ch = 0;
        std::uint32_t fg = 0;  // in the tier's terms; 0 for a blank
        std::uint32_t bg = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shown_for(const Cell& c);
    std::uint32_t quantize(std::uint32_t rgb);
    void move_to(int col, int row, std::string& out);
    void put(const Shown& s, std::string& out);

    ColourTier tier_;
    Charset charset_;
    int cols_ = -1;
    int rows_ = -1;
    bool valid_ = false;  // shown_ holds what the terminal shows
    std::vector<Shown> shown_;
    bool cursor_known_ = false;
    int cursor_col_ = 0, cursor_row_ = 0;
    bool fg_known_ = false, bg_known_ = false;
    std::uint32_t fg_ = 0, bg_ = 0;
    // A frame has few distinct colours: remember what the nearest colours were.
    static constexpr int cache_bits = 6;
    std::uint32_t cache_rgb_[1 << cache_bits] = {};  // rgb with bit 24 set: entry in use
    std::uint32_t cache_code_[1 << cache_bits] = {};
};

// UTF-8 of one code point.
void append_utf8(std::string& out, char32_t c);

// Frame markers of synchronized output: terminals that know them show the frame
// at once; the others ignore them.
constexpr const char* begin_frame = "\x1b[?2026h";
constexpr const char* end_frame = "\x1b[?2026l";

}  // namespace terminal
