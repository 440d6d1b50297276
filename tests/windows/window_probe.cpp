// Test helper, a Windows program, for the screensaver's checks under wine.
//   window_probe box W H SECONDS: a top-level window with a W x H client area, as
//     the control panel's preview box; prints its handle, then each child window's
//     size once it has one ("child WxH"), and destroys itself after SECONDS.
//   window_probe topmost TITLE: prints "topmost" or "not topmost" for the visible
//     top-level window of that title, "none" when there is none.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND found_child = nullptr;

BOOL CALLBACK note_child(HWND child, LPARAM) {
    found_child = child;
    return FALSE;
}

int run_box(int w, int h, int seconds) {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"PreviewBox";
    RegisterClassW(&c);
    RECT r{0, 0, w, h};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND box = CreateWindowW(L"PreviewBox", L"Preview box", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, c.hInstance, nullptr);
    if (!box) return 1;
    std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(box)));
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    bool told = false;
    while (GetTickCount() < end) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        if (!told) {
            EnumChildWindows(box, note_child, 0);
            RECT cr;
            if (found_child && GetClientRect(found_child, &cr)) {
                std::printf("child %ldx%ld\n", cr.right - cr.left, cr.bottom - cr.top);
                std::fflush(stdout);
                told = true;
            }
        }
        Sleep(20);
    }
    DestroyWindow(box);
    std::printf("destroyed\n");
    std::fflush(stdout);
    return 0;
}

int run_topmost(const char* title) {
    const std::wstring w(title, title + std::strlen(title));
    HWND win = FindWindowW(nullptr, w.c_str());
    if (!win) {
        std::printf("none\n");
        return 1;
    }
    std::printf((GetWindowLongW(win, GWL_EXSTYLE) & WS_EX_TOPMOST) ? "topmost\n" : "not topmost\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "box")
        return run_box(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 3 && std::string(argv[1]) == "topmost") return run_topmost(argv[2]);
    std::fprintf(stderr, "usage: window_probe box W H SECONDS | topmost TITLE\n");
    return 2;
}
