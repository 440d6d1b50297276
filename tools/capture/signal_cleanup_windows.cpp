#include <windows.h>

#include "output/atomic_file.hpp"
#include "signal_cleanup.hpp"

namespace capture {

namespace {

// On the console's own thread: the temporary files go (they are open, but opened to
// allow it), then the process ends at once, with the status of a console program
// stopped so, whatever the run's thread is doing.
BOOL WINAPI on_control(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
    }
    output::remove_unfinished_files();
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

}  // namespace

// A console program started with Ctrl+C ignored is not told of it, so that stays
// as it was.
void clean_up_on_signals() { ::SetConsoleCtrlHandler(on_control, TRUE); }

}  // namespace capture
