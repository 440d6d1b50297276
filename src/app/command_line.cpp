/*
 * The loop runs on the state's own i and chr, so chr keeps the last argument's first character
 * afterwards.
 */
#include "app/command_line.hpp"

void ScanArguments(ProgramState& st, int argc, char** argv) {
    for (st.i = 1; st.i < argc; ++st.i) {
        st.chr = static_cast<unsigned char>(argv[st.i][0]);
        if (IsSpeedDigit(st.chr)) {
            st.dely = DelayForDigit(st.chr);
            st.skipopen = 1;
        } else if (st.chr == 'B' || st.chr == 'b') {
            st.bc = 0;
            st.skipopen = 1;
        }
    }
}
