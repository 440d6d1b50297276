/*
 * Keeps one texture of the box and copies it unscaled to the bottom of the output. draw() makes
 * the texture when there is none, so the first call after drop() builds and fills it anew.
 */
#include "frontends/window/texture_overlay.hpp"

namespace window {

bool TextureOverlay::draw(SDL_Renderer* renderer, const FrameRateOverlay& overlay, int output_h) {
    const picture::Frame& box = overlay.box;
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, box.width, box.height);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        version_ = overlay.version + 1;  // never the same: uploaded now
    }
    if (version_ != overlay.version) {
        if (SDL_UpdateTexture(texture_, nullptr, box.rgb.data(), box.width * 4) != 0) return false;
        // Recorded only after a successful upload, so a failed one is tried again at the next
        // draw.
        version_ = overlay.version;
    }
    const SDL_Rect place{0, output_h - box.height, box.width, box.height};
    return SDL_RenderCopy(renderer, texture_, nullptr, &place) == 0;
}

void TextureOverlay::drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

}  // namespace window
