#include "frontends/window/display_named.hpp"

namespace window {

// Windows' desktop is always there for a program run in a session.
bool display_named() { return true; }

}  // namespace window
