#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/common/screen_render.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "frontends/headless/headless_run.hpp"
#include "frontends/web/page_keys.hpp"
#include "frontends/window/picture_change.hpp"
#include "platform/machine/host.hpp"

namespace web {

// A keystroke as the program met it: at what emulated moment it was in the buffer.
struct TypedKey {
    std::int64_t time_ns = 0;
    bool is_break = false;
    pc::Keystroke key;
};

// Shows the machine on the page's canvas, one frame at each of the machine's
// refreshes in wall time, paced by the browser's display frames, and types the
// page's keys (and a scripted list) on its keyboard. Between frames the machine
// yields to the browser, so the page stays alive while the program runs.
class WebHost : public pc::Host {
public:
    explicit WebHost(std::vector<headless::ScriptedKey> script = {}, std::optional<std::int64_t> until_ns = {});

    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    void on_end(pc::Machine& m, const pc::RunResult& result) override;
    bool follows_wall_clock() const override { return true; }

    // A keydown event of the page, while the machine waits in page_wait: `code` is
    // KeyboardEvent.code, `text` the character it types (empty for none). Returns
    // KeyAnswer bits; keystrokes are typed at the next pump.
    int key_down(std::string_view code, std::string_view text, pc::KeyMods mods) {
        return keys_.key_down(code, text, mods, queued_);
    }

    const std::vector<TypedKey>& typed() const { return typed_log_; }

private:
    // The paced skeleton, as the other front ends have it.
    void pump(pc::Machine& m);
    void set_next_deadline(pc::Machine& m);
    // This front end's own two pieces: waiting (by yielding to the browser) and
    // showing a frame.
    void wait_until(std::int64_t due, pc::Machine& m, bool until_key);
    void show_frame(const pc::Machine& m);
    bool show_graphics(const pc::GraphicsAdapter& g);

    std::vector<headless::ScriptedKey> script_;
    std::size_t next_scripted_ = 0;
    std::optional<std::int64_t> until_ns_;

    frontends::WallPacer pacer_;
    std::int64_t next_frame_ = 0;
    bool typed_ = false;

    PageKeys keys_;
    std::vector<window::KeyAction> queued_;  // from key_down, typed at the next pump
    std::vector<TypedKey> typed_log_;

    std::optional<window::PictureState> shown_;
    frontends::Frame native_, picture_, shown_picture_;
    std::vector<std::uint32_t> rgba_;  // the shown picture as the canvas takes it
    // Graphics as last shown: colour numbers and colours.
    std::vector<std::uint8_t> shown_pixels_;
    std::array<std::uint32_t, 16> shown_colours_{};
};

}  // namespace web
