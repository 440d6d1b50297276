#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/host_io.hpp"
#include "frontends/terminal/cell_grid.hpp"
#include "frontends/terminal/colour_tier.hpp"
#include "frontends/terminal/key_decoder.hpp"
#include "frontends/terminal/machine_picture.hpp"
#include "frontends/terminal/pixel_picture.hpp"
#include "frontends/terminal/screen_encoder.hpp"
#include "frontends/terminal/signal_watch.hpp"
#include "frontends/terminal/terminal_session.hpp"
#include "frontends/terminal/terminal_writer.hpp"

namespace terminal {

struct TerminalOptions {
    ColourTier tier = ColourTier::ansi16;
    Charset charset = Charset::utf8;
    settings::TerminalGraphics graphics = settings::TerminalGraphics::auto_;
    int in_fd = 0;
    int out_fd = 1;
};

// The terminal's part of the paced host: waits in poll for the terminal's bytes
// (typing them on the PC) and its signals (stop and continue, resize), and shows
// frames as the cells that changed, each written whole before the next. A
// terminal that is gone ends the run as the hang-up signal does; one that stopped
// reading holds back the picture but never a stop signal's end.
class TerminalIo : public frontends::HostIo {
public:
    explicit TerminalIo(const TerminalOptions& options);

    void begin(const pc::Machine& m) override;
    void wait(std::int64_t until, frontends::KeyEntry& keys) override;
    void show(const pc::Machine& m, std::uint64_t frame_number) override;
    void end() override;

private:
    // Reads what the terminal sent and types it; true when it made any key.
    bool take_input(frontends::KeyEntry& keys);
    void take_signals();
    void hang_up();
    // The terminal's size in cells, and in pixels for the graphics picture.
    void measure();
    // Out of the graphics picture's pixels or into them: the screen is cleared.
    void switch_pixels(bool on);
    void clear_pixels();

    TerminalOptions options_;
    TerminalWriter writer_;
    TerminalSession session_;
    std::optional<SignalWatch> signals_;
    KeyDecoder decoder_;
    std::vector<pc::KeyInput> inputs_;
    CellGrid grid_;
    ScreenEncoder encoder_;
    PictureWatch watch_;
    PixelPicture pixels_;
    bool on_pixels_ = false;
    bool through_tmux_ = false;             // the images go through tmux to the terminal outside it
    bool frame_cut_ = false;                // the last frame was abandoned for a stop signal
    std::vector<pc::KeyInput> early_keys_;  // typed while the terminal was asked what it draws
    std::string out_;
    bool resize_pending_ = false;
};

}  // namespace terminal
