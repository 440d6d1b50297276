#pragma once
// The help window's rectangle, both corners included. Worked out from the screen
// width and the font each time it is needed; only its derived values are kept.
#include <cstdint>

#include "state/program_state.hpp"

inline std::int16_t OverlayLeft(const ProgramState& st) { return static_cast<std::int16_t>(st.maxX / 2 + st.width); }
inline std::int16_t OverlayTop(const ProgramState& st) { return static_cast<std::int16_t>(st.height * 7); }
inline std::int16_t OverlayRight(const ProgramState& st) { return static_cast<std::int16_t>(st.maxX - 2 * st.width); }
inline std::int16_t OverlayBottom(const ProgramState& st) { return static_cast<std::int16_t>(st.height * 37); }
