#include "frontends/window/gl_renderer_name.hpp"

#include <SDL_opengl.h>
#include <SDL_video.h>

#include <cstring>

namespace window {

std::string gl_renderer_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    // SDL's GL renderers make their context current before they draw: a clear,
    // flushed, leaves it current here.
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    if (!SDL_GL_GetCurrentContext() || SDL_GL_GetCurrentWindow() != SDL_RenderGetWindow(renderer)) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return {};
    const GLubyte* name = get_string(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace window
