#pragma once
#include <SDL.h>

#include <cstdint>

#include "frontends/window/overlay_box.hpp"

namespace window {

// The frame rate's box on the GPU path: a texture of the box, uploaded again only
// when the line changed, drawn in the output's bottom-left corner after the
// picture and before the present. Screenshots draw the picture alone.
class TextureOverlay {
public:
    TextureOverlay() = default;
    ~TextureOverlay() { drop(); }
    TextureOverlay(const TextureOverlay&) = delete;
    TextureOverlay& operator=(const TextureOverlay&) = delete;

    // Onto the back buffer of `renderer`, `output_h` pixels high.
    bool draw(SDL_Renderer* renderer, const FrameRateOverlay& overlay, int output_h);
    // Before the renderer goes, or when it lost its textures.
    void drop();

private:
    SDL_Texture* texture_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace window
