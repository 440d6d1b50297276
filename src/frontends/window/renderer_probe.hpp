#pragma once
#include <SDL_render.h>

#include <string>

#include "frontends/window/present_choice.hpp"

namespace window {

// The flags the GPU path asks its renderer for.
constexpr Uint32 gpu_renderer_flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;

// Makes an accelerated renderer with vsync on a hidden window of its own, reads
// what it is and lets go of both, so the window the picture goes to is made as
// it would be without a GPU. `error` says why when none can be made.
RendererProbe probe_renderer(std::string& error);

// GL_RENDERER of the renderer's context; empty when it is not an OpenGL one.
// Draws (a clear) on it to have its context current.
std::string gl_renderer_name(SDL_Renderer* renderer);

}  // namespace window
