#include <windows.h>

#include "output/windows_paths.hpp"
#include "output/worker_threads.hpp"

namespace output {

// Windows delivers no signals to threads: Ctrl+C and the console's closing come
// on a thread of their own, so the workers need nothing held off.
void start_without_signals(const std::function<void()>& start) { start(); }

void name_this_thread(const char* name) {
    // SetThreadDescription is Windows 10's; looked up, so that older ones start too.
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const auto set = reinterpret_cast<SetDescription>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (set) set(::GetCurrentThread(), wide(name).c_str());
}

}  // namespace output
