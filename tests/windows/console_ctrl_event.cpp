// Test helper, a Windows program: a console control event sent to a program in a
// console of its own.
//   console_ctrl_event HOW:EVENT WAIT_FOR PROGRAM [ARGS...]
// Starts PROGRAM in a new console; once WAIT_FOR is there, joins that console and
// sends EVENT. WAIT_FOR: a path with wildcards that a file must match, or
// window:TITLE for a visible window of PROGRAM's of that title. HOW:
//   console  as a console sends it (GenerateConsoleCtrlEvent): EVENT c for Ctrl+C,
//            to every process there, or break for Ctrl+Break, to PROGRAM's own
//            process group (one started in a group of its own has Ctrl+C
//            disabled, so Ctrl+C goes to the console's);
//   thread   as Windows then hands it to each process: a thread started in it at
//            CtrlRoutine with the event, for one a console cannot send here;
//            EVENT c, break, close, logoff or shutdown.
// Prints, one a line:
//   status 0xXXXXXXXX    PROGRAM's exit status ("running" when it did not end)
//   ms N                 from the event to PROGRAM's end
//   said TEXT            each line PROGRAM left on its console
// Exits 0 when it got so far, 77 when the system would not send the event (what
// it answered on standard error), 1 on any other failure.
#include <windows.h>
// after windows.h
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Windows' rules for one argument of a command line, as CommandLineToArgvW reads
// them back: quoted, with backslashes doubled only before a quote.
void append_quoted(std::wstring& line, const wchar_t* arg) {
    line += L'"';
    std::size_t slashes = 0;
    for (const wchar_t* p = arg;; ++p) {
        if (*p == L'\\') {
            ++slashes;
            continue;
        }
        if (*p == L'"' || *p == 0) line.append(slashes, L'\\');
        if (*p == 0) break;
        if (*p == L'"') line += L'\\';
        line.append(slashes, L'\\');
        line += *p;
        slashes = 0;
    }
    line += L'"';
}

struct WindowSought {
    DWORD process;
    const wchar_t* title;
    bool found;
};

BOOL CALLBACK is_sought(HWND w, LPARAM p) {
    auto& sought = *reinterpret_cast<WindowSought*>(p);
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    wchar_t title[256];
    if (process != sought.process || !IsWindowVisible(w) || !GetWindowTextW(w, title, 256)) return TRUE;
    sought.found = std::wcscmp(title, sought.title) == 0;
    return !sought.found;
}

bool exists(const wchar_t* pattern, DWORD process) {
    if (std::wcsncmp(pattern, L"window:", 7) == 0) {
        WindowSought sought{process, pattern + 7, false};
        EnumWindows(is_sought, reinterpret_cast<LPARAM>(&sought));
        return sought.found;
    }
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileW(pattern, &found);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// What the console shows, down to its cursor's row, without the rows' trailing
// blanks.
std::vector<std::string> console_lines() {
    std::vector<std::string> lines;
    const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return lines;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(out, &info)) {
        const SHORT width = info.dwSize.X;
        std::wstring row(static_cast<std::size_t>(width), L' ');
        for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
            DWORD read = 0;
            if (!ReadConsoleOutputCharacterW(out, row.data(), static_cast<DWORD>(width), COORD{0, y}, &read)) break;
            std::wstring text = row.substr(0, read);
            text.erase(text.find_last_not_of(L' ') + 1);
            lines.push_back(utf8(text));
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
    }
    CloseHandle(out);
    return lines;
}

struct Event {
    const wchar_t* name;
    DWORD code;
    const char* code_name;
    bool console;  // a console can send it
};
constexpr Event events[] = {{L"c", CTRL_C_EVENT, "CTRL_C_EVENT", true},
                            {L"break", CTRL_BREAK_EVENT, "CTRL_BREAK_EVENT", true},
                            {L"close", CTRL_CLOSE_EVENT, "CTRL_CLOSE_EVENT", false},
                            {L"logoff", CTRL_LOGOFF_EVENT, "CTRL_LOGOFF_EVENT", false},
                            {L"shutdown", CTRL_SHUTDOWN_EVENT, "CTRL_SHUTDOWN_EVENT", false}};

const Event* event_named(const wchar_t* name) {
    for (const Event& e : events)
        if (std::wcscmp(e.name, name) == 0) return &e;
    return nullptr;
}

// Where a function of ours is in `process`: the same offset in its copy of the
// module, wherever that copy was loaded.
void* in_process(HANDLE process, const wchar_t* module, const char* function) {
    const HMODULE ours = GetModuleHandleW(module);
    const auto* here = reinterpret_cast<const char*>(ours ? GetProcAddress(ours, function) : nullptr);
    wchar_t our_path[MAX_PATH];
    if (!here || !GetModuleFileNameW(ours, our_path, MAX_PATH)) return nullptr;
    HMODULE theirs[512];
    DWORD bytes = 0;
    if (!EnumProcessModules(process, theirs, sizeof theirs, &bytes)) return nullptr;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        wchar_t path[MAX_PATH];
        if (GetModuleFileNameExW(process, theirs[i], path, MAX_PATH) && _wcsicmp(path, our_path) == 0)
            return reinterpret_cast<char*>(theirs[i]) + (here - reinterpret_cast<const char*>(ours));
    }
    return nullptr;
}

// 0, or the error that stopped it.
DWORD send_event(const Event& e, bool by_console, const PROCESS_INFORMATION& pi) {
    if (by_console) {
        const bool to_group = e.code == CTRL_BREAK_EVENT;
        return GenerateConsoleCtrlEvent(e.code, to_group ? pi.dwProcessId : 0) ? 0 : GetLastError();
    }
    void* routine = in_process(pi.hProcess, L"kernelbase.dll", "CtrlRoutine");
    if (!routine) return ERROR_PROC_NOT_FOUND;
    const HANDLE t = CreateRemoteThread(pi.hProcess, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine),
                                        reinterpret_cast<void*>(static_cast<UINT_PTR>(e.code)), 0, nullptr);
    if (!t) return GetLastError();
    CloseHandle(t);
    return 0;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const wchar_t* how = argc >= 4 ? argv[1] : L"";
    const wchar_t* colon = std::wcschr(how, L':');
    const bool by_console = colon && std::wcsncmp(how, L"console:", 8) == 0;
    const Event* event = colon ? event_named(colon + 1) : nullptr;
    if (!event || !(by_console ? event->console : std::wcsncmp(how, L"thread:", 7) == 0)) {
        std::fprintf(stderr,
                     "usage: console_ctrl_event console:c|console:break|thread:EVENT WAIT_FOR PROGRAM [ARGS...]\n");
        return 1;
    }
    std::wstring line;
    for (int i = 3; i < argc; ++i) {
        if (i > 3) line += L' ';
        append_quoted(line, argv[i]);
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const bool own_group = by_console && event->code == CTRL_BREAK_EVENT;
    const DWORD flags = CREATE_NEW_CONSOLE | (own_group ? CREATE_NEW_PROCESS_GROUP : 0);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "CreateProcessW: error %lu\n", GetLastError());
        return 1;
    }
    auto give_up = [&](int code) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
        return code;
    };

    for (int waited = 0; !exists(argv[2], pi.dwProcessId); waited += 20) {
        if (WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0 || waited > 60000) {
            DWORD code = 0;
            GetExitCodeProcess(pi.hProcess, &code);
            std::fprintf(stderr, "nothing matched %ls before the program %s (status 0x%08lX)\n", argv[2],
                         code == STILL_ACTIVE ? "had run a minute" : "ended", code);
            return give_up(1);
        }
    }

    // Into its console, to read it after and to send through it, ignoring Ctrl+C
    // there; the console may come a moment after the file.
    FreeConsole();
    for (int tries = 0; !AttachConsole(pi.dwProcessId); ++tries) {
        if (tries == 250) {
            std::fprintf(stderr, "AttachConsole: error %lu\n", GetLastError());
            return give_up(1);
        }
        Sleep(20);
    }
    SetConsoleCtrlHandler(nullptr, TRUE);
    LARGE_INTEGER freq, sent, ended;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&sent);
    if (const DWORD err = send_event(*event, by_console, pi)) {
        give_up(0);
        std::fprintf(stderr, "%s(%s): error %lu\n", by_console ? "GenerateConsoleCtrlEvent" : "CreateRemoteThread",
                     event->code_name, err);
        return by_console ? 77 : 1;
    }
    const bool ended_in_time = WaitForSingleObject(pi.hProcess, 10000) == WAIT_OBJECT_0;
    QueryPerformanceCounter(&ended);
    const std::vector<std::string> said = console_lines();
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    if (ended_in_time)
        std::printf("status 0x%08lX\n", code);
    else
        std::printf("status running\n");
    std::printf("ms %lld\n", (ended.QuadPart - sent.QuadPart) * 1000 / freq.QuadPart);
    for (const std::string& s : said) std::printf("said %s\n", s.c_str());
    std::fflush(stdout);
    return ended_in_time ? 0 : give_up(0);
}
