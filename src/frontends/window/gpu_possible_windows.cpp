#include "frontends/window/gpu_possible.hpp"

namespace window {

// Windows' OpenGL and Direct3D answer for themselves: a software renderer is told
// apart by its name once the renderer is made.
bool display_may_have_gpu() { return true; }

}  // namespace window
