/*
 * Decides between the GPU renderer and the window surface. worth_trying_renderer answers before a
 * renderer is made, from the setting and the display; choose_present_path answers afterwards, from
 * what the probe found. Names are matched as substrings without regard to case, since drivers add
 * details around them.
 */
#include "frontends/window/present_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace window {

namespace {

bool contains_ignoring_case(std::string_view text, std::string_view word) {
    // tolower is undefined for negative values, which a plain char above 0x7F may have, hence the
    // cast.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

bool is_software_rasteriser(std::string_view gl_renderer) {
    static constexpr std::array<std::string_view, 5> names{"llvmpipe", "softpipe", "swrast", "SWR", "Software"};
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return contains_ignoring_case(gl_renderer, n); });
}

bool adapter_may_be_gpu(std::string_view adapter) {
    static constexpr std::array<std::string_view, 3> stand_ins{"Microsoft Basic Display", "Microsoft Basic Render",
                                                               "Wine Adapter"};
    // An empty or unknown name matches none of these and so may be a GPU.
    return std::none_of(stand_ins.begin(), stand_ins.end(),
                        [&](std::string_view n) { return contains_ignoring_case(adapter, n); });
}

bool worth_trying_renderer(PresentSetting setting, bool adopted, bool gpu_possible) {
    switch (setting) {
    case PresentSetting::surface: return false;
    case PresentSetting::gpu: return true;
    case PresentSetting::auto_: return !adopted && gpu_possible;
    }
    return false;
}

PresentPath choose_present_path(PresentSetting setting, bool adopted, const RendererProbe& probe) {
    switch (setting) {
    case PresentSetting::surface: return PresentPath::surface;
    // An explicit gpu setting accepts a software rasteriser and an adopted window too; a failed
    // probe gives none, not the surface.
    case PresentSetting::gpu: return probe.created ? PresentPath::gpu : PresentPath::none;
    case PresentSetting::auto_: break;
    }
    // An unknown renderer is not taken for a GPU: the surface costs little anywhere.
    const bool real_gpu = probe.created && !probe.gl_renderer.empty() && !is_software_rasteriser(probe.gl_renderer);
    // In auto a failed probe falls back to the surface, so none comes only from the gpu setting.
    return real_gpu && !adopted ? PresentPath::gpu : PresentPath::surface;
}

}  // namespace window
