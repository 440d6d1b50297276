#include <SDL_syswm.h>
#include <windows.h>

#include <cstdint>

#include "frontends/common/stop_signals.hpp"
#include "frontends/window/adopted_window.hpp"

namespace window {

namespace {

// The window SDL draws in: a child of the given one, as a window of another
// process (the screensaver control panel's preview box) cannot be taken over.
HWND drawn = nullptr;

HWND as_hwnd(unsigned long id) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id)); }

constexpr wchar_t child_class[] = L"FacetraglassAdopted";

}  // namespace

bool window_exists(unsigned long id) { return id != 0 && IsWindow(as_hwnd(id)) != 0; }

// A window that is gone fails the calls about it; nothing ends the process for it.
void end_silently_on_errors_about(unsigned long) {}

void end_by_signal_now(int sig) { frontends::end_by_signal(sig); }

SDL_Window* adopt_window(unsigned long id, std::string& error) {
    const HWND parent = as_hwnd(id);
    RECT area{};
    if (!GetClientRect(parent, &area)) {
        error = "the window's area cannot be read";
        return nullptr;
    }
    const HINSTANCE self = GetModuleHandleW(nullptr);
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = self;
    c.lpszClassName = child_class;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&c);
    drawn = CreateWindowExW(0, child_class, L"Facetraglass", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0,
                            area.right - area.left, area.bottom - area.top, parent, nullptr, self, nullptr);
    if (!drawn) {
        error = "no child window could be made in it";
        return nullptr;
    }
    SDL_Window* w = SDL_CreateWindowFrom(drawn);
    if (!w) {
        error = SDL_GetError();
        DestroyWindow(drawn);
        drawn = nullptr;
        return nullptr;
    }
    // WM_DESTROY reaches SDL's window procedure, and us only as a system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return w;
}

bool is_destruction_of(const SDL_Event& e, unsigned long) {
    if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || e.syswm.msg->subsystem != SDL_SYSWM_WINDOWS) return false;
    return e.syswm.msg->msg.win.msg == WM_DESTROY && e.syswm.msg->msg.win.hwnd == drawn;
}

}  // namespace window
