#pragma once

namespace window {

// Whether the environment names a display server to open at all. Without one SDL
// would try Wayland (which complains on standard error) and then settle for its
// offscreen driver, which shows nothing.
bool display_named();

}  // namespace window
