/*
 * Picks the centre line and cell sizes for the detected graphics adapter, then enters the mode and
 * lays out the help window. SetupGraphics detects the driver and passes its highest mode to
 * ChooseGeometry, which fills in the state and may lower that mode before it is set. The window's
 * corners, its save buffer and its frame are worked out last, from the state filled in by then.
 */
#include "app/setup_graphics.hpp"

#include "state/overlay_area.hpp"

namespace {
constexpr int EGA = 3;
constexpr int EGA64 = 4;
constexpr int VGA = 9;
}  // namespace

bool ChooseGeometry(ProgramState& st, int driver, int& hi) {
    if (driver == EGA) {
        // Mode 0 gives 100 and mode 1 gives 175, half of EGA's 200 or 350 rows.
        st.CY = static_cast<std::int16_t>(hi * 75 + 100);
        if (hi != 0) {
            st.wid = 9;
            st.hgt = 5;
        } else {
            st.wid = 10;
            st.hgt = 3;
        }
        return true;
    }
    if (driver == EGA64) {
        // The driver's highest mode needs more memory than this card has.
        st.CY = 100;
        st.wid = 10;
        st.hgt = 3;
        hi = 0;
        return true;
    }
    // VGA keeps the start-up geometry of 640 x 480.
    return driver == VGA;
}

void SetupGraphics(ProgramState& st) {
    int GraphDriver;
    int GraphMode;
    int lo;
    int hi;

    pc::registerbgidriver(pc::EGAVGA_driver);
    GraphDriver = 0;
    pc::initgraph(&GraphDriver, &GraphMode, "");
    pc::getmoderange(GraphDriver, &lo, &hi);
    if (!ChooseGeometry(st, GraphDriver, hi)) {
        pc::printf("\nError...Requires EGA or VGA!!!");
        pc::exit(0);
    }
    // Text settings follow the mode change, which resets them, and precede the text measurements
    // that depend on them.
    pc::setgraphmode(hi);
    pc::settextstyle(0, 0, 1);
    pc::settextjustify(1, 1);

    st.maxX = static_cast<std::int16_t>(pc::getmaxx());
    st.height = static_cast<std::int16_t>(pc::textheight("x"));
    st.width = static_cast<std::int16_t>(pc::textwidth("x"));

    const std::int16_t left = OverlayLeft(st);
    const std::int16_t top = OverlayTop(st);
    const std::int16_t right = OverlayRight(st);
    const std::int16_t bottom = OverlayBottom(st);
    st.size = static_cast<std::uint16_t>(pc::imagesize(left, top, right, bottom));
    st.gbuffer = static_cast<unsigned char*>(pc::malloc(st.size));

    // Five x, y points one pixel inside the window; the last repeats the first to close the
    // outline.
    const std::int16_t frame[10] = {
        static_cast<std::int16_t>(left + 1),  static_cast<std::int16_t>(top + 1),
        static_cast<std::int16_t>(right - 1), static_cast<std::int16_t>(top + 1),
        static_cast<std::int16_t>(right - 1), static_cast<std::int16_t>(bottom - 1),
        static_cast<std::int16_t>(left + 1),  static_cast<std::int16_t>(bottom - 1),
        static_cast<std::int16_t>(left + 1),  static_cast<std::int16_t>(top + 1),
    };
    for (int k = 0; k < 10; ++k) st.rect[k] = frame[k];
    // An odd span rounds towards the right: 10 to 21 gives 21 - 5 = 16.
    st.t_center = static_cast<std::int16_t>(right - (right - left) / 2);
    st.M = static_cast<std::int16_t>(st.CY - 1);
}
