#pragma once
#include <SDL_render.h>

#include <string>

namespace window {

// GL_RENDERER of the renderer's context, which names the GPU or the software
// rasteriser; empty when the renderer is not an OpenGL one. Draws (a clear) to
// have its context current.
std::string gl_renderer_name(SDL_Renderer* renderer);

}  // namespace window
