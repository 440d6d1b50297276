#pragma once

namespace window {

// Whether the display could give OpenGL a GPU at all, asked without loading GL.
// An X server without DRI2, DRI3 or NVIDIA's GLX (Xvfb, VNC, a display forwarded
// over ssh) leaves Mesa only its software rasteriser. Other video drivers
// (Wayland) are not asked: true.
bool display_may_have_gpu();

}  // namespace window
