/*
 * Makes a visible top-level Win32 window that leaves its messages to the default procedure, and
 * returns its HWND as a plain pointer.
 */
#include <windows.h>

#include "foreign_window.hpp"

void* make_foreign_window(int width, int height) {
    const HINSTANCE self = GetModuleHandleW(nullptr);
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = self;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = L"BareSdlBlitsForeign";
    RegisterClassW(&c);
    RECT area{0, 0, width, height};
    // Grows the rectangle by caption and borders, so that the client area comes out width x
    // height.
    AdjustWindowRect(&area, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND w =
        CreateWindowExW(0, c.lpszClassName, L"bare_sdl_blits", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                        CW_USEDEFAULT, area.right - area.left, area.bottom - area.top, nullptr, nullptr, self, nullptr);
    return w;
}
