#pragma once
#include <string>
#include <string_view>

#include "settings/settings_values.hpp"

namespace window {

using PresentSetting = settings::PresentSetting;  // FACETRAGLASS_PRESENT
enum class PresentPath { gpu, surface, none };    // none: the GPU path was asked for and cannot be had

// What an accelerated renderer with vsync turned out to be on this display.
struct RendererProbe {
    bool created = false;
    std::string gl_renderer;  // its GL_RENDERER string; empty when it has none
};

// Whether the GL_RENDERER string names one of Mesa's (or another) software
// rasterisers, on which the GPU path costs several times the CPU of the surface.
bool is_software_rasteriser(std::string_view gl_renderer);

// Whether a display adapter's name (Windows' EnumDisplayDevices) may be a GPU's:
// not Microsoft's basic display driver, nor the stand-in wine names when it found
// no GPU behind the display. Making a renderer only to learn it is software costs
// a start some 400 ms under wine.
bool adapter_may_be_gpu(std::string_view adapter);

// Whether to try a renderer at all. Trying costs a GL driver loaded and its
// threads kept (a tenth of a second and tens of megabytes with Mesa's), so auto
// tries only where the display can give GL a GPU (`gpu_possible`), and never on
// an adopted window, whose visual need not be GL-capable.
bool worth_trying_renderer(PresentSetting setting, bool adopted, bool gpu_possible);

PresentPath choose_present_path(PresentSetting setting, bool adopted, const RendererProbe& probe);

}  // namespace window
