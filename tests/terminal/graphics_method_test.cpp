// Which way the picture reaches a terminal, by what it answered; its cell size;
// and where the picture goes in its pixels.
#include "frontends/terminal/graphics_method.hpp"

#include <gtest/gtest.h>

#include "frontends/terminal/pixel_fit.hpp"

namespace {

using settings::TerminalGraphics;
using terminal::CellPixels;
using terminal::PixelFit;
using terminal::PixelMethod;
using terminal::TerminalReplies;

// Setting attributes marks a terminal that did reply, which a default TerminalReplies does not
// claim. That difference matters when sixel is forced: a terminal that answered gets it even with
// its sixel flag false, while a silent one falls back to blocks.
TerminalReplies answered(bool sixel, bool kitty, std::string version) {
    TerminalReplies r;
    r.attributes = true;
    r.sixel = sixel;
    r.kitty = kitty;
    r.version = std::move(version);
    return r;
}

struct MethodCase {
    const char* name;
    TerminalGraphics setting;
    TerminalReplies replies;
    PixelMethod method;
};

TEST(GraphicsMethod, ByWhatTheTerminalAnswered) {
    const TerminalReplies silent;
    // Precedence shows in the rows that conflict. Kitty beats sixel under auto_, a tmux version
    // gives blocks even where sixel is asked for, and an explicit blocks setting beats both flags.
    // Among the sixel rows the version string picks between sixel_changes (XTerm, foot) and
    // sixel_frames (no name, tmuxterm, kitty).
    const MethodCase cases[] = {
        {"xterm as a VT340", TerminalGraphics::auto_, answered(true, false, "XTerm(379)"), PixelMethod::sixel_changes},
        {"foot", TerminalGraphics::auto_, answered(true, false, "foot(1.13.1)"), PixelMethod::sixel_changes},
        {"mlterm names nothing", TerminalGraphics::auto_, answered(true, false, ""), PixelMethod::sixel_frames},
        {"konsole: kitty first", TerminalGraphics::auto_, answered(true, true, "Konsole 22.12.3"), PixelMethod::kitty},
        {"kitty", TerminalGraphics::auto_, answered(false, true, "kitty(0.26.5)"), PixelMethod::kitty},
        {"xterm as a VT420", TerminalGraphics::auto_, answered(false, false, "XTerm(379)"), PixelMethod::blocks},
        {"tmux", TerminalGraphics::auto_, answered(false, false, "tmux 3.3a"), PixelMethod::blocks},
        {"tmux inside tmux, passed through", TerminalGraphics::auto_, answered(true, false, "tmux 3.3a"),
         PixelMethod::blocks},
        {"a name that only starts so", TerminalGraphics::auto_, answered(true, false, "tmuxterm(1)"),
         PixelMethod::sixel_frames},
        {"tmux, even asked for sixel", TerminalGraphics::sixel, answered(true, false, "tmux 3.3a"),
         PixelMethod::blocks},
        {"no answer", TerminalGraphics::auto_, silent, PixelMethod::blocks},
        {"no answer, even asked for sixel", TerminalGraphics::sixel, silent, PixelMethod::blocks},
        {"blocks asked for", TerminalGraphics::blocks, answered(true, true, "XTerm(379)"), PixelMethod::blocks},
        {"sixel asked for in kitty's place", TerminalGraphics::sixel, answered(false, true, "kitty(0.26.5)"),
         PixelMethod::sixel_frames},
        {"sixel asked for, xterm", TerminalGraphics::sixel, answered(false, false, "XTerm(379)"),
         PixelMethod::sixel_changes},
        {"kitty asked for", TerminalGraphics::kitty, answered(true, false, "XTerm(379)"), PixelMethod::kitty},
    };
    for (const MethodCase& c : cases) EXPECT_EQ(terminal::choose_method(c.setting, c.replies), c.method) << c.name;
}

// The size is a whole-number division of a pixel area by the cell counts: 724 / 120 is 6 and 550 /
// 42 is 13. Those window pixels win over the 8 x 16 reply when not in tmux. With no window pixels
// and no cell reply, the text area serves: 1000 / 100 is 10 and 500 / 40 is 12. A quotient of
// zero, as in 50 / 100, means that no size is known.
TEST(GraphicsMethod, CellSize) {
    TerminalReplies cells;
    cells.cell_w = 8;
    cells.cell_h = 16;
    TerminalReplies area;
    area.area_w = 1000;
    area.area_h = 500;
    struct Case {
        const char* name;
        int xpixel, ypixel, cols, rows;
        TerminalReplies replies;
        CellPixels want;
        // Rows that leave this off are direct terminals. Setting it turns the order round: 1920 /
        // 120 by 1312 / 41 would be 16 x 32, yet the 8 x 16 reply is taken.
        bool tmux = false;
    } cases[] = {
        {"the window's pixels", 720, 546, 120, 42, {}, {6, 13}},
        {"xterm's border rounded away", 724, 550, 120, 42, cells, {6, 13}},
        {"no pixels: 16t", 0, 0, 120, 42, cells, {8, 16}},
        {"no pixels, no 16t: the text area", 0, 0, 100, 40, area, {10, 12}},
        {"nothing known", 0, 0, 100, 40, {}, {0, 0}},
        {"pixels fewer than cells are no size", 50, 20, 100, 40, {}, {0, 0}},
        {"no cells", 720, 546, 0, 0, cells, {0, 0}},
        // tmux makes up 16 x 32 where it does not know the client's pixels.
        {"through tmux: the outer terminal's 16t first", 1920, 1312, 120, 41, cells, {8, 16}, true},
        {"through tmux, no 16t: the pane's pixels", 720, 533, 120, 41, area, {6, 13}, true},
        {"through tmux, the outer text area is not the pane's", 0, 0, 100, 40, area, {0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminal::cell_pixels(c.xpixel, c.ypixel, c.cols, c.rows, c.replies, c.tmux), c.want) << c.name;
}

// The scale is the smaller whole quotient of the two directions, with one terminal row set aside.
// For 200 x 70 cells of 7 x 15 there are 1400 x 1035 usable pixels, so 640 x 480 fits twice. The
// 1280 x 960 result covers 183 columns and 64 rows, which leaves margins of (200 - 183) / 2 = 8
// and (69 - 64) / 2 = 2.
TEST(PixelFit, LargestWholeMultipleCentredAtACell) {
    struct Case {
        const char* name;
        int pic_w, pic_h, cols, rows;
        CellPixels cell;
        // Zero means no limit. With 1000 x 1000, a picture that would fit doubled stays at 1.
        int max_w, max_h;
        // The values are whether it fits, the scale, the left column, the top row, then the scaled
        // width and height in pixels. An empty one is the result for a picture that does not fit.
        PixelFit want;
    } cases[] = {
        {"1:1 in xterm 120 x 42", 640, 480, 120, 42, {6, 13}, 0, 0, {true, 1, 6, 2, 640, 480}},
        {"the last row is kept free", 640, 480, 120, 38, {6, 13}, 0, 0, {true, 1, 6, 0, 640, 480}},
        {"one row short", 640, 480, 120, 37, {6, 13}, 0, 0, {}},
        {"one column short", 640, 480, 106, 42, {6, 13}, 0, 0, {}},
        {"doubled", 640, 480, 200, 70, {7, 15}, 0, 0, {true, 2, 8, 2, 1280, 960}},
        {"width decides", 640, 480, 400, 200, {7, 15}, 0, 0, {true, 4, 17, 35, 2560, 1920}},
        {"the largest image the terminal takes", 640, 480, 200, 70, {7, 15}, 1000, 1000, {true, 1, 54, 18, 640, 480}},
        {"720 x 540", 720, 540, 100, 40, {8, 16}, 0, 0, {true, 1, 5, 2, 720, 540}},
        {"no cell size", 640, 480, 200, 70, {0, 0}, 0, 0, {}},
        {"one row only", 640, 480, 200, 1, {7, 500}, 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminal::fit_pixels(c.pic_w, c.pic_h, c.cols, c.rows, c.cell, c.max_w, c.max_h), c.want) << c.name;
}

}  // namespace
