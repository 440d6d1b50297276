#pragma once
#include <optional>
#include <string>

#include "platform/machine/settings.hpp"

namespace settings {

// FACETRAGLASS_VIDEO: which front end shows the program.
enum class VideoSetting { auto_, window, terminal };

// FACETRAGLASS_PRESENT: how the window's picture reaches the screen.
enum class PresentSetting {
    auto_,    // the GPU where the host really has one, else the window surface
    gpu,      // the GPU path whatever the renderer, even a software one
    surface,  // always the window surface
};

// How many colours the terminal is asked to show.
enum class ColourTier { direct24, palette256, ansi16 };

// FACETRAGLASS_TERMINAL_GRAPHICS: how a terminal shows the graphics picture.
enum class TerminalGraphics {
    auto_,   // real pixels where the terminal says it can, else half blocks
    sixel,   // sixel images, whatever the terminal said
    kitty,   // kitty's graphics protocol, whatever the terminal said
    blocks,  // half blocks always
};

// Every setting, parsed: what the front ends are started with.
struct AllSettings {
    pc::Settings pc;
    VideoSetting video = VideoSetting::auto_;
    bool fullscreen = false;
    PresentSetting present = PresentSetting::auto_;
    bool show_fps = false;                      // FACETRAGLASS_FPS: the frame rate over the window's picture
    ColourTier colours = ColourTier::ansi16;    // FACETRAGLASS_COLORS, else what COLORTERM and TERM say
    std::optional<unsigned long> adopt_window;  // XSCREENSAVER_WINDOW: draw into this X window
    std::string shots_folder;                   // FACETRAGLASS_SHOTS; empty: the current folder
    TerminalGraphics terminal_graphics = TerminalGraphics::auto_;
    // Not from the environment: the Windows screensaver's full-screen run, over every
    // monitor and on top, ended by a key, a click or a mouse move.
    bool screen_saver = false;
};

}  // namespace settings
