#pragma once
#include <SDL.h>

#include <cstdint>
#include <stdexcept>

#include "platform/video/palette.hpp"

namespace gfx_bench {

// An 8-bit SDL surface whose palette holds the 16 standard colours at indexes 0..15.
inline SDL_Surface* make_index8_surface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (!s) throw std::runtime_error(SDL_GetError());
    SDL_Color colours[16];
    for (int c = 0; c < 16; ++c) {
        const std::uint32_t rgb = pc::standard_colours[c];
        colours[c] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb), 255};
    }
    SDL_SetPaletteColors(s->format->palette, colours, 0, 16);
    return s;
}

// Draw colour that maps to palette index c.
inline void set_draw_index(SDL_Renderer* r, int c) {
    const std::uint32_t rgb = pc::standard_colours[c & 15];
    SDL_SetRenderDrawColor(r, static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb), 255);
}

}  // namespace gfx_bench
