#include "app/initialize.hpp"

#include <cstdint>

#include "app/setup_graphics.hpp"
#include "title/show_title.hpp"

void Initialize(ProgramState& st) {
    st.scr = static_cast<SCREENTYPE>(pc::MK_FP(0xB800, 0));
    pc::srand(static_cast<std::uint16_t>(pc::time(nullptr)));
    pc::directvideo = 1;
    if (st.skipopen == 0) {
        ShowTitle(st);
        // The title reads no key, so chr still holds the last argument's first
        // character: an argument starting with ESC asks to leave before drawing.
        if (st.chr == 27) pc::exit(0);
    }
    SetupGraphics(st);
}
