#include "app/command_line.hpp"

void ScanArguments(ProgramState& st, int argc, char** argv) {
    // The period loop counted in i. A DOS command line held some 63 arguments at
    // most; a host's holds more than a 16-bit count reaches, and that count would
    // wrap to argv[-32768]. So the scan counts in a host int and leaves i where the
    // period loop left it: at argc, for every count the PC could hold.
    int arg = 1;
    for (; arg < argc; ++arg) {
        st.chr = static_cast<unsigned char>(argv[arg][0]);
        if (IsSpeedDigit(st.chr)) {
            st.dely = DelayForDigit(st.chr);
            st.skipopen = 1;
        } else if (st.chr == 'B' || st.chr == 'b') {
            st.bc = 0;
            st.skipopen = 1;
        }
    }
    st.i = static_cast<std::int16_t>(arg);
}
