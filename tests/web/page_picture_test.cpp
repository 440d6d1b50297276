// The page's picture against the monitor's at every frame of a run: what a
// browser's canvas holds after each frame's rectangles are put from it must be
// the picture the runner writes, whichever path drew it.
#include "frontends/web/page_picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "case_name.hpp"
#include "frontends/common/key_script.hpp"
#include "picture/screen_render.hpp"
#include "platform/machine/host.hpp"
#include "platform/machine/machine.hpp"

namespace {

std::uint32_t canvas_order(std::uint32_t p) {
    return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// At every frame: the page's picture brought up to date, its rectangles put on a
// canvas of its own, and that canvas compared with the monitor's picture.
class EveryFrame : public pc::Host {
public:
    EveryFrame(std::vector<frontends::ScriptedKey> keys, std::int64_t until_ns)
        : keys_(std::move(keys)), until_ns_(until_ns) {}

    void on_start(pc::Machine& m) override { m.set_deadline(m.frame_period_ns()); }

    void on_deadline(pc::Machine& m) override {
        while (next_key_ < keys_.size() && keys_[next_key_].time_ns <= m.now())
            m.keyboard().enter(keys_[next_key_++].input);
        const std::int64_t period = m.frame_period_ns();
        check(m, static_cast<std::uint64_t>(m.now() / period));
        if (m.now() >= until_ns_) m.stop(pc::EndReason::time_limit, 0);
        m.set_deadline((m.now() / period + 1) * period);
    }

    void on_idle(pc::Machine& m) override { m.advance_to(m.deadline()); }

    int frames = 0, mismatched = 0, puts = 0;
    std::string first_mismatch;

private:
    void check(const pc::Machine& m, std::uint64_t frame) {
        ++frames;
        const std::vector<picture::Rect>& rects = picture_.update(m, frame);
        if (picture_.width() != canvas_.width || picture_.height() != canvas_.height) {
            // A canvas given a new size is cleared.
            canvas_.width = picture_.width();
            canvas_.height = picture_.height();
            canvas_.rgb.assign(static_cast<std::size_t>(canvas_.width) * canvas_.height, 0u);
        }
        for (const picture::Rect& r : rects) {
            ++puts;
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, canvas_.width);
            ASSERT_LE(r.y + r.h, canvas_.height);
            for (int y = r.y; y < r.y + r.h; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * canvas_.width + r.x;
                std::copy(picture_.rgba() + at, picture_.rgba() + at + r.w, canvas_.rgb.begin() + at);
            }
        }
        picture::render_screen(m, frame, native_);
        picture::stretch_to_4_3(native_, want_);
        bool same = want_.width == canvas_.width && want_.height == canvas_.height;
        for (std::size_t i = 0; same && i < want_.rgb.size(); ++i) same = canvas_order(want_.rgb[i]) == canvas_.rgb[i];
        if (same) return;
        if (mismatched++ == 0)
            first_mismatch = "frame " + std::to_string(frame) + " at " + std::to_string(m.now()) + " ns";
    }

    std::vector<frontends::ScriptedKey> keys_;
    std::size_t next_key_ = 0;
    std::int64_t until_ns_;
    web::PagePicture picture_;
    picture::Frame canvas_, native_, want_;
};

struct PictureCase {
    const char* what;
    pc::Adapter adapter;
    std::vector<std::string> args;
    const char* keys;
    double seconds;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.what; }

class PagePictureRun : public testing::TestWithParam<PictureCase> {};

TEST_P(PagePictureRun, CanvasIsTheMonitorsPictureAtEveryFrame) {
    const PictureCase& c = GetParam();
    pc::Settings settings;
    settings.adapter = c.adapter;
    settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    EveryFrame host(frontends::parse_key_script(c.keys), static_cast<std::int64_t>(c.seconds * 1e9));
    pc::Machine m(settings);
    m.set_host(&host);
    std::vector<std::string> words{"facetraglass"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pc::RunResult r = m.run([&] { facetraglass_main(static_cast<int>(words.size()), argv.data()); }, nullptr);
    m.set_host(nullptr);
    EXPECT_EQ(pc::EndReason::time_limit, r.reason);
    EXPECT_GT(host.frames, 60);
    EXPECT_GT(host.puts, 0);
    EXPECT_EQ(0, host.mismatched) << "first at " << host.first_mismatch << " of " << host.frames << " frames";
}

const PictureCase picture_cases[] = {
    // The title's colours turning in almost every cell, the hidden cursor blinking.
    {"vga_title", pc::Adapter::vga, {}, "", 3},
    // The title, then the picture and the help window over it, and back.
    {"vga_title_then_help", pc::Adapter::vga, {"9"}, "1:x 2:i 3:x", 4},
    // 8 x 14 cells, 640 x 350 text stretched to 480 rows, then the picture.
    {"ega_title_then_picture", pc::Adapter::ega, {}, "1.5:x", 3},
    // Graphics 200 rows high, each shown in two or three.
    {"ega64_title_then_picture", pc::Adapter::ega64, {"9"}, "1.5:x", 3},
    // Greys.
    {"egamono_title", pc::Adapter::egamono, {}, "", 2},
};

INSTANTIATE_TEST_SUITE_P(Runs, PagePictureRun, testing::ValuesIn(picture_cases), case_name::by(&PictureCase::what));

// A text cell whose picture the frame leaves as it was puts nothing, though the
// cell counts as changed: the title hides its cursor in a black-on-black cell,
// and its blinking changed no pixel, yet each blink put the cell and had the
// browser draw a frame. A cursor that shows still puts its cell.
struct BlinkCase {
    const char* what;
    std::uint8_t attribute;
    bool puts;
};

void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.what; }

class PagePictureBlink : public testing::TestWithParam<BlinkCase> {};

TEST_P(PagePictureBlink, PutsACellOnlyWhereItsPixelsChange) {
    const BlinkCase& c = GetParam();
    pc::Settings settings;
    settings.adapter = pc::Adapter::vga;
    pc::Machine m(settings);
    m.text().fill(0x07);
    m.text().memory()[1] = c.attribute;  // the cell of the cursor, in the top left corner
    m.text().cursor_row = 0;
    m.text().cursor_col = 0;
    web::PagePicture picture;
    ASSERT_FALSE(picture.update(m, 0).empty());  // the first picture, all of it
    // Frame 8: the cursor's blink turns it off.
    EXPECT_EQ(c.puts, !picture.update(m, 8).empty());
    // A cell written again as it was: no pixel changes either.
    m.text().memory()[2 * 80 + 1] = 0x07;
    EXPECT_TRUE(picture.update(m, 9).empty());
}

const BlinkCase blink_cases[] = {
    {"hidden_cursor", 0x00, false},
    {"shown_cursor", 0x07, true},
};

INSTANTIATE_TEST_SUITE_P(Cells, PagePictureBlink, testing::ValuesIn(blink_cases), case_name::by(&BlinkCase::what));

// Changed text cells go as few rectangles, each as tight as its cells: spans of a
// row closer than a few cells joined, the same columns in the rows below one
// rectangle, and past a handful their bounding one. The title changes every cell
// but its panel's: four rectangles around it, the panel's pixels not put.
struct SpanCase {
    const char* what;
    bool (*changes)(int row, int col);
    int rects;
    picture::Rect bounds;  // of all the rectangles, in 720 x 540 pixels
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.what; }

class PagePictureSpans : public testing::TestWithParam<SpanCase> {};

TEST_P(PagePictureSpans, PutsChangedCellsAsFewTightRectangles) {
    const SpanCase& c = GetParam();
    pc::Settings settings;
    settings.adapter = pc::Adapter::vga;
    pc::Machine m(settings);
    m.text().fill(0x07);
    m.text().cursor_row = -1;
    web::PagePicture picture;
    ASSERT_FALSE(picture.update(m, 0).empty());
    for (int r = 0; r < pc::TextScreen::rows; ++r)
        for (int col = 0; col < pc::TextScreen::cols; ++col)
            if (c.changes(r, col)) m.text().memory()[(r * pc::TextScreen::cols + col) * 2 + 1] = 0x1F;
    const std::vector<picture::Rect> rects = picture.update(m, 1);
    EXPECT_EQ(c.rects, static_cast<int>(rects.size()));
    int x0 = 720, y0 = 540, x1 = 0, y1 = 0;
    for (const picture::Rect& r : rects) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
        // No rectangle holds a cell that did not change, but for the joined gaps.
        if (c.rects > 1 && std::string(c.what).starts_with("title")) {
            const bool meets_panel = r.x < 53 * 9 && r.x + r.w > 26 * 9 && r.y < 454 && r.y + r.h > 108;
            EXPECT_FALSE(meets_panel) << r.x << "," << r.y << " " << r.w << " x " << r.h;
        }
    }
    EXPECT_EQ(c.bounds.x, x0);
    EXPECT_EQ(c.bounds.y, y0);
    EXPECT_EQ(c.bounds.w, x1 - x0);
    EXPECT_EQ(c.bounds.h, y1 - y0);
}

// Text rows 16 pixels high shown 21.6 high: row 3 at 65..86, the panel 108..453.
const SpanCase span_cases[] = {
    {"title_every_cell_but_the_panel",
     [](int r, int c) { return c >= 1 && c < 78 && !(r >= 5 && r < 21 && c >= 26 && c < 53); }, 4,
     {9, 0, 77 * 9, 540}},
    {"one_cell", [](int r, int c) { return r == 3 && c == 10; }, 1, {90, 65, 9, 22}},
    {"two_cells_four_apart_one_span", [](int r, int c) { return r == 3 && (c == 10 || c == 14); }, 1,
     {90, 65, 45, 22}},
    {"two_cells_five_apart_two_spans", [](int r, int c) { return r == 3 && (c == 10 || c == 15); }, 2,
     {90, 65, 54, 22}},
    {"a_column_down_every_row_one_rectangle", [](int, int c) { return c == 40; }, 1, {360, 0, 9, 540}},
    {"a_cell_every_sixth_column_many_so_their_bounds", [](int, int c) { return c % 6 == 0; }, 1,
     {0, 0, 79 * 9, 540}},
};

INSTANTIATE_TEST_SUITE_P(Cells, PagePictureSpans, testing::ValuesIn(span_cases), case_name::by(&SpanCase::what));

}  // namespace
