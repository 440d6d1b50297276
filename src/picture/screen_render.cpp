/*
 * Turns the emulated screen into 32-bit pixels and stretches them to the monitor's 4:3 size.
 * render_monitor makes a frame number of the emulated time, render_screen picks text or graphics
 * by the machine's mode, and stretch_to_4_3 enlarges the result. Text is painted cell by cell
 * through TextPainter; graphics are one table look-up over the whole framebuffer. The frames
 * belong to the caller and are sized here before they are written, so a partial draw keeps the
 * remaining pixels in place only when the frame already had that size.
 */
#include "picture/screen_render.hpp"

#include <algorithm>

#include "platform/machine/machine.hpp"
#include "platform/video/fonts/fonts.hpp"
#include "platform/video/palette.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FACETRAGLASS_X86 1
#endif

namespace picture {

using pc::GraphicsAdapter;
using pc::Machine;
using pc::TextScreen;
using pc::VideoMode;

namespace {

// At an unchanged size the resize leaves the pixels alone, which the partial draws rely on.
void size_frame(Frame& f, int w, int h) {
    f.width = w;
    f.height = h;
    f.rgb.resize(static_cast<std::size_t>(w) * h);
}

// The font whose height fits the character cell.
struct Font {
    const std::uint8_t* glyphs;
    int height;
};

// Takes the tallest font that is not above the cell, or the 8-line one for smaller cells: a
// 15-line cell gets the 14-line font, and paint fills its last line with background.
Font font_for_cell(int cell_height) {
    if (cell_height >= 16) return {pc::font8x16, 16};
    if (cell_height >= 14) return {pc::font8x14, 14};
    return {pc::font8x8, 8};
}

constexpr bool is_line_graphics(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

// Colour numbers to 0x00RRGGBB, 16 pixels at a time: every colour number is below
// 16, so each output byte lane is one byte shuffle of a 16-entry table.
#ifdef FACETRAGLASS_X86
__attribute__((target("ssse3"))) void look_up_ssse3(const std::uint8_t* src, std::uint32_t* dst, std::size_t n,
                                                    const std::array<std::uint32_t, 16>& table) {
    // The table split by colour channel, since a byte shuffle looks up one byte per pixel:
    // 0x00AA5500 gives blue 00h, green 55h and red AAh. The aligned loads below need the 16-byte
    // alignment.
    alignas(16) std::uint8_t lanes[3][16];
    for (int c = 0; c < 16; ++c) {
        lanes[0][c] = static_cast<std::uint8_t>(table[c]);        // blue
        lanes[1][c] = static_cast<std::uint8_t>(table[c] >> 8);   // green
        lanes[2][c] = static_cast<std::uint8_t>(table[c] >> 16);  // red
    }
    const __m128i tb = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[0]));
    const __m128i tg = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[1]));
    const __m128i tr = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[2]));
    const __m128i low4 = _mm_set1_epi8(15);
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        // The shuffle gives 0 for an index byte with its top bit set, so the mask keeps the result
        // equal to the plain loop's.
        const __m128i idx = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), low4);
        const __m128i b = _mm_shuffle_epi8(tb, idx);
        const __m128i g = _mm_shuffle_epi8(tg, idx);
        const __m128i r = _mm_shuffle_epi8(tr, idx);
        const __m128i bg_lo = _mm_unpacklo_epi8(b, g), bg_hi = _mm_unpackhi_epi8(b, g);
        const __m128i r0_lo = _mm_unpacklo_epi8(r, zero), r0_hi = _mm_unpackhi_epi8(r, zero);
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        // Interleaving bytes and then 16-bit pairs puts each pixel in memory as blue, green, red,
        // 0, which reads as 0x00RRGGBB on this little-endian host. The four stores hold pixels
        // 0..3, 4..7, 8..11 and 12..15.
        _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(bg_lo, r0_lo));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(bg_lo, r0_lo));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(bg_hi, r0_hi));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(bg_hi, r0_hi));
    }
    // The pixels left over from the blocks of 16: of 35, the last three.
    for (; i < n; ++i) dst[i] = table[src[i] & 15];
}
#endif

void look_up_plain(const std::uint8_t* src, std::uint32_t* dst, std::size_t n,
                   const std::array<std::uint32_t, 16>& table) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = table[src[i] & 15];
}

using LookUp = void (*)(const std::uint8_t*, std::uint32_t*, std::size_t, const std::array<std::uint32_t, 16>&);

LookUp choose_look_up() {
#ifdef FACETRAGLASS_X86
    // look_up_ssse3 is compiled for SSSE3 whatever the rest of the build targets, so it may be
    // reached only after this check.
    if (__builtin_cpu_supports("ssse3")) return look_up_ssse3;
#endif
    return look_up_plain;
}

const LookUp look_up = choose_look_up();

}  // namespace

namespace {

// What drawing a text screen's cells needs of its mode and frame, made once a call.
class TextPainter {
public:
    // Of each 32 frames, blinking text shows in the first 16; of each 16, the cursor shows in the
    // first 8. A cell size below 1 counts as 1.
    TextPainter(const TextScreen& text, const VideoMode& mode, std::uint64_t frame_number, Frame& out, PixelOf pixel)
        : text_(text), mode_(mode), out_(out), cw_(std::max(mode.cell_width, 1)), ch_(std::max(mode.cell_height, 1)),
          font_(font_for_cell(ch_)), blink_off_(frame_number % 32 >= 16), cursor_on_(frame_number % 16 < 8) {
        size_frame(out, TextScreen::cols * cw_, TextScreen::rows * ch_);
        colours_ = pc::standard_colours;
        // Grey comes before the host's conversion, because grey_of is given the standard colours
        // and pixel may reorder their bytes.
        if (mode.mono)
            for (auto& c : colours_) c = pc::grey_of(c);
        if (pixel)
            for (auto& c : colours_) c = pixel(c);
    }

    // Cells first_col..end_col - 1 of row r, and the cursor where it is one of them.
    void paint(int r, int first_col, int end_col) {
        const int W = out_.width;
        for (int c = first_col; c < end_col; ++c) {
            const std::uint8_t code = text_.ch(r, c), attr = text_.attr(r, c);
            // Three bits only, as bit 7 means blinking: attribute 9Eh is colour 14 on background
            // 1, blinking.
            const std::uint32_t bg = colours_[(attr >> 4) & 7];
            std::uint32_t fg = colours_[attr & 15];
            if ((attr & 0x80) && blink_off_) fg = bg;
            const std::uint8_t* glyph = font_.glyphs + static_cast<std::size_t>(code) * font_.height;
            const bool repeat_8th = cw_ > 8 && is_line_graphics(code);
            // Looked up by the glyph's bit rather than chosen: no branch a pixel.
            const std::uint32_t colour_of[2] = {bg, fg};
            const int drawn = std::min(cw_, 8);
            for (int y = 0; y < ch_; ++y) {
                // Scan lines below the font's last one have no bits and so show background.
                const unsigned bits = y < font_.height ? glyph[y] : 0;
                std::uint32_t* px = out_.rgb.data() + static_cast<std::size_t>(r * ch_ + y) * W + c * cw_;
                for (int x = 0; x < drawn; ++x) px[x] = colour_of[(bits >> (7 - x)) & 1];
                // Bit 0 is the glyph's eighth pixel; repeating it joins line graphics to the next
                // cell, while other characters get a background gap.
                const std::uint32_t past_8th = colour_of[repeat_8th ? bits & 1 : 0];
                for (int x = 8; x < cw_; ++x) px[x] = past_8th;
            }
        }
        // The hardware cursor: the cell's foreground colour over scan lines start..end.
        const int cr = text_.cursor_row, cc = text_.cursor_col;
        // Drawn after the cells, which would otherwise paint over it. A start line past the end
        // line hides the cursor.
        if (cursor_on_ && cr == r && cc >= first_col && cc < end_col && cc < TextScreen::cols &&
            mode_.cursor_start <= mode_.cursor_end) {
            const std::uint32_t fg = colours_[text_.attr(cr, cc) & 15];
            // Clamped to the cell, so that a tall cursor shape cannot write into the row below.
            const int from = std::max(mode_.cursor_start, 0), to = std::min(mode_.cursor_end, ch_ - 1);
            for (int y = from; y <= to; ++y) {
                std::uint32_t* px = out_.rgb.data() + static_cast<std::size_t>(cr * ch_ + y) * W + cc * cw_;
                std::fill(px, px + cw_, fg);
            }
        }
    }

private:
    const TextScreen& text_;
    const VideoMode& mode_;
    Frame& out_;
    // Declared before font_, whose initializer reads ch_: members are initialized in order of
    // declaration.
    const int cw_, ch_;
    const Font font_;
    const bool blink_off_, cursor_on_;
    std::array<std::uint32_t, 16> colours_;
};

}  // namespace

void render_text(const TextScreen& text, const VideoMode& mode, std::uint64_t frame_number, Frame& out,
                 std::uint32_t rows, PixelOf pixel) {
    TextPainter painter(text, mode, frame_number, out, pixel);
    for (int r = 0; r < TextScreen::rows; ++r)
        if (rows & (1u << r)) painter.paint(r, 0, TextScreen::cols);
}

void render_text_cells(const TextScreen& text, const VideoMode& mode, std::uint64_t frame_number, Frame& out, int row,
                       int first_col, int end_col, PixelOf pixel) {
    // A row off the screen returns before the frame is sized, leaving it untouched.
    if (row < 0 || row >= TextScreen::rows) return;
    TextPainter painter(text, mode, frame_number, out, pixel);
    painter.paint(row, std::max(first_col, 0), std::min(end_col, TextScreen::cols));
}

void render_graphics(const GraphicsAdapter& g, Frame& out) {
    size_frame(out, g.width(), g.height());
    // The count is width x height as just sized, so the adapter must hold one byte for each of
    // those pixels.
    look_up(g.pixels(), out.rgb.data(), out.rgb.size(), g.colour_table());
}

void render_screen(const Machine& m, std::uint64_t frame_number, Frame& out) {
    if (m.in_graphics())
        render_graphics(m.graphics(), out);
    else
        render_text(m.text(), m.video_mode(), frame_number, out);
}

void render_monitor(const Machine& m, std::int64_t time_ns, Frame& native, Frame& out) {
    // At least 1, to keep the division below from dividing by zero. With a period of 20 ms, the
    // moment 50 ms falls in frame 2.
    const std::int64_t period = std::max<std::int64_t>(1, m.frame_period_ns());
    render_screen(m, static_cast<std::uint64_t>(time_ns / period), native);
    stretch_to_4_3(native, out);
}

void stretch_to_4_3(const Frame& in, Frame& out) { stretch_to_4_3(in, out, 0, monitor_height(in.width)); }

void stretch_to_4_3(const Frame& in, Frame& out, int top, int bottom) {
    stretch_to_4_3(in, out, top, bottom, 0, monitor_width(in.width));
}

// The two frames must be distinct, since out is resized before in is read. The output size follows
// from the input's width alone.
void stretch_to_4_3(const Frame& in, Frame& out, int top, int bottom, int left, int right) {
    const int W = monitor_width(in.width);
    const int H = monitor_height(in.width);
    size_frame(out, W, H);
    top = std::max(top, 0);
    bottom = std::min(bottom, H);
    left = std::max(left, 0);
    right = std::min(right, W);
    if (top >= bottom || left >= right) return;
    std::vector<int> column;
    // The source column of each output column, worked out once for all rows: from 320 to 640 wide,
    // columns 4 and 5 both show source column 2. At equal widths it stays empty and rows are
    // copied whole.
    if (in.width > 0 && in.width != W) {
        column.resize(static_cast<std::size_t>(right - left));
        for (int x = left; x < right; ++x)
            column[x - left] = static_cast<int>(static_cast<std::int64_t>(x) * in.width / W);
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* dst = out.rgb.data() + static_cast<std::size_t>(y) * W;
        // An empty picture has no row to read, so the requested area turns black.
        if (in.width <= 0 || in.height <= 0) {
            std::fill(dst + left, dst + right, 0u);
            continue;
        }
        // Rounds down, so the last row stays inside the source: from 200 to 480 rows, rows 0..2
        // show row 0, 3 and 4 show row 1, and 479 shows row 199.
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * in.height / H);
        const std::uint32_t* src = in.rgb.data() + static_cast<std::size_t>(sy) * in.width;
        if (in.width == W) {
            std::copy(src + left, src + right, dst + left);
        } else {
            for (int x = left; x < right; ++x) dst[x] = src[column[x - left]];
        }
    }
}

}  // namespace picture
