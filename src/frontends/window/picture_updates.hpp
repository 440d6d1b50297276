#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "frontends/common/picture_change.hpp"
#include "frontends/common/picture_fit.hpp"
#include "picture/screen_render.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace pc {
class Machine;
}

namespace window {

// The machine's picture in host pixels, and which parts of it changed since it
// was last taken, so that a presenter scales and sends only those. Graphics:
// the framebuffer compared with a copy of the last one where the adapter's change
// record says something was drawn (all of it where the record has lost track);
// a new palette, DAC or mode changes all of it. Text: the cells whose character or attribute
// changed, the blinking ones when the blink phase turns, and the cursor's old and
// new cell.
class PictureUpdates {
public:
    // The next take gives the whole picture (after a resize, an expose).
    void forget() { taken_.reset(); }
    // When the picture of frame `frame_number` may differ from the one taken last:
    // renders it into frame() and says what changed, true when anything did: all
    // of it (whole()) or the pixels of the frame that marks() marks. Otherwise
    // false, and frame() stays as it was.
    bool take(const pc::Machine& m, std::uint64_t frame_number);
    bool whole() const { return whole_; }
    const frontends::ChangedBands& marks() const { return bands_; }
    // As take(), with `changed` set to rectangles of the frame that hold what
    // differs (the whole frame when everything may).
    bool take(const pc::Machine& m, std::uint64_t frame_number, std::vector<picture::Rect>& changed);
    const picture::Frame& frame() const { return frame_; }
    // As take(), for a picture kept elsewhere at the frame's own size: `dst`, rows
    // `pitch` pixels apart, `alpha` ORed into each pixel. When whole(), frame() is
    // new and `dst` is left to the caller; otherwise the changed pixels' colours
    // are written into `dst`, and a graphics frame() keeps only what the last whole
    // picture was, so that a later take() starts again from the whole picture.
    bool take_into(const pc::Machine& m, std::uint64_t frame_number, std::uint32_t* dst, int pitch,
                   std::uint32_t alpha);

private:
    void mark_text_cells(const pc::Machine& m, const frontends::PictureState& was, const frontends::PictureState& now);
    // The marks of what changed, and frame() when all of it did or the screen is
    // text; false when nothing changed.
    bool take_marks(const pc::Machine& m, std::uint64_t frame_number);
    // The colours of the marked framebuffer pixels into `dst` (rows `pitch` apart).
    bool look_up_marked(const pc::Machine& m, std::uint32_t* dst, int pitch, std::uint32_t alpha) const;

    std::optional<frontends::PictureState> taken_;
    pc::ChangeMark mark_ = 0;  // in the adapter's change record
    bool whole_ = false;
    bool frame_behind_ = false;  // pixels were looked up elsewhere since frame() was whole
    frontends::FramebufferDiff pixels_;
    frontends::ChangedBands bands_;
    picture::Frame frame_;
};

}  // namespace window
