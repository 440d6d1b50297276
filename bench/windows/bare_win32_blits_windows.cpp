// The floor of the window's CPU on Windows: a bare Win32 program, no SDL and no
// emulated PC, that does only the display's part of what the window does at
// speed digit 9: a 640 x 480 client area, as many rectangles a frame written
// into a DIB section and sent with BitBlt (floor_frames), 60 frames a second,
// and between frames one wait on the message queue with the time left.
// Usage: bare_win32_blits SECONDS
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "frame_blits.hpp"

namespace {

bool quit = false;

LRESULT CALLBACK procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_DESTROY:
        quit = true;
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE) DestroyWindow(w);
        return 0;
    default: return DefWindowProcW(w, msg, wp, lp);
    }
}

std::int64_t ticks() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    // As SDL does at its start: waits to the millisecond, not to the 15.6 ms tick.
    timeBeginPeriod(1);
    const HINSTANCE self = GetModuleHandleW(nullptr);
    WNDCLASSW c{};
    c.style = CS_OWNDC;
    c.lpfnWndProc = procedure;
    c.hInstance = self;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = L"BareWin32Blits";
    RegisterClassW(&c);
    RECT area{0, 0, floor_frames::width, floor_frames::height};
    AdjustWindowRect(&area, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND w =
        CreateWindowExW(0, c.lpszClassName, L"bare_win32_blits", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        area.right - area.left, area.bottom - area.top, nullptr, nullptr, self, nullptr);
    if (!w) {
        std::fprintf(stderr, "bare_win32_blits: no window\n");
        return 1;
    }
    ShowWindow(w, SW_SHOW);
    const HDC window_dc = GetDC(w);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = floor_frames::width;
    info.bmiHeader.biHeight = -floor_frames::height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC picture_dc = CreateCompatibleDC(window_dc);
    if (!picture || !picture_dc) {
        std::fprintf(stderr, "bare_win32_blits: no DIB section\n");
        return 1;
    }
    SelectObject(picture_dc, picture);
    auto* const pixels = static_cast<std::uint32_t*>(bits);

    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    const std::int64_t freq = f.QuadPart, start = ticks();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * static_cast<double>(freq));
    for (std::uint64_t n = 0; !quit; ++n) {
        GdiFlush();  // GDI is done with the bits before they are written
        for (const floor_frames::Rect& r : floor_frames::rects_of(n)) {
            floor_frames::fill(pixels, floor_frames::width, r, n);
            BitBlt(window_dc, r.x, r.y, r.w, r.h, picture_dc, r.x, r.y, SRCCOPY);
        }
        const std::int64_t due = start + static_cast<std::int64_t>(n + 1) * freq / floor_frames::frames_per_second;
        if (due >= end) break;
        for (std::int64_t now = ticks(); now < due && !quit; now = ticks()) {
            const DWORD ms = static_cast<DWORD>((due - now) * 1000 / freq + 1);
            if (MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
                continue;
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    DeleteDC(picture_dc);
    DeleteObject(picture);
    if (!quit) DestroyWindow(w);
    timeEndPeriod(1);
    return 0;
}
