/*
 * Turns marks on source pixels into output rectangles, walking the output from top to bottom in
 * runs of rows that read the same source rows. Each run gets its column spans from the marks of
 * those one or two rows, and each span either lengthens a rectangle that ended just above or
 * starts a new one.
 */
#include "frontends/window/changed_output.hpp"

#include <algorithm>

namespace window {

void ChangedOutput::find(const Scaler& scaler, const frontends::ChangedBands& marks, int gap,
                         std::vector<picture::Rect>& out) {
    out.clear();
    const int rows = std::min(marks.height(), scaler.src_h);
    // Sized by the scaler's source rows, so rows past the end of the marks count as unmarked.
    marked_rows_.assign(static_cast<std::size_t>(std::max(scaler.src_h, 0)), 0);
    bool any = false;
    for (int r = 0; r < rows; ++r) any |= (marked_rows_[static_cast<std::size_t>(r)] = marks.any(marks.row(r)));
    if (!any) return;
    both_.resize(static_cast<std::size_t>(marks.words()));
    open_.clear();
    const std::vector<Tap>& ys = scaler.ys;
    const int h = static_cast<int>(ys.size());
    for (int y = 0; y < h;) {
        const Tap t = ys[static_cast<std::size_t>(y)];
        int end = y + 1;
        while (end < h && ys[static_cast<std::size_t>(end)] == t) ++end;
        const bool a = marked_rows_[static_cast<std::size_t>(t.i0)] != 0;
        const bool b = t.i1 != t.i0 && marked_rows_[static_cast<std::size_t>(t.i1)] != 0;
        runs_.clear();
        if (a || b) {
            const std::uint64_t* bands = marks.row(a ? t.i0 : t.i1);
            if (a && b) {
                const std::uint64_t* other = marks.row(t.i1);
                for (int i = 0; i < marks.words(); ++i) both_[static_cast<std::size_t>(i)] = bands[i] | other[i];
                bands = both_.data();
            }
            marks.for_each_span(bands, [&](int first, int last) {
                const Span s = scaler.columns_reading(first, last);
                if (s.first >= s.last) return;
                // The end of a span is exclusive: with a gap of 4, a span ending at 10 takes in
                // one that starts at 14, but not one at 15.
                if (!runs_.empty() && s.first <= runs_.back().last + gap)
                    runs_.back().last = std::max(runs_.back().last, s.last);
                else
                    runs_.push_back(s);
            });
        }
        // A run of columns that the rectangle just above has too carries that one
        // on: a text screen's cells, a vertical line, give one tall rectangle
        // rather than one for each run of rows.
        std::size_t k = 0;
        next_open_.clear();
        for (const Span& s : runs_) {
            while (k < open_.size() && out[open_[k]].x < s.first) ++k;
            // Both lists run left to right, so k only moves forward. Only an exact match of
            // columns carries on: a rectangle from row 6 met by a run of rows 10 to 12 gets height
            // 13 - 6 = 7.
            if (k < open_.size() && out[open_[k]].x == s.first && out[open_[k]].w == s.last - s.first) {
                out[open_[k]].h = end - out[open_[k]].y;
                next_open_.push_back(open_[k]);
            } else {
                next_open_.push_back(out.size());
                out.push_back({s.first, y, s.last - s.first, end - y});
            }
        }
        // Rectangles not carried on drop out here, also after a run without marks, so none grows
        // across a hole.
        open_.swap(next_open_);
        y = end;
    }
}

}  // namespace window
