#include "pattern/show_help.hpp"

#include "pattern/help_text.hpp"
#include "state/overlay_area.hpp"

void ShowHelp(ProgramState& st) {
    // Without a save buffer the picture could not be put back: show nothing.
    if (st.gbuffer == nullptr) return;

    const int left = OverlayLeft(st);
    const int top = OverlayTop(st);
    const int right = OverlayRight(st);
    const int bottom = OverlayBottom(st);

    st.old_col = static_cast<std::int16_t>(pc::getcolor());
    // On a 200-row screen the area runs below the last row; the graphics library
    // saves and restores only the rows that exist.
    pc::getimage(left, top, right, bottom, st.gbuffer);
    pc::setcolor(14);
    pc::settextstyle(0, 0, 1);
    pc::setlinestyle(0, 0, 3);
    pc::setfillstyle(1, 1);
    int frame[10];
    for (int k = 0; k < 10; ++k) frame[k] = st.rect[k];
    pc::fillpoly(5, frame);
    for (const HelpLine& l : HELP_LINES) pc::outtextxy(st.t_center, st.height * l.k, l.text);
    pc::setlinestyle(0, 0, 1);
    const int separator = static_cast<int>(st.height * 10.5);
    pc::line(left, separator, right, separator);
    pc::getch();  // any key closes the window; it is no command
    pc::putimage(left, top, st.gbuffer, 0);
    pc::setcolor(st.old_col);
}
