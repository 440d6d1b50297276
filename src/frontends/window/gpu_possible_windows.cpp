#include <windows.h>

#include <string>

#include "frontends/window/gpu_possible.hpp"
#include "frontends/window/present_choice.hpp"

namespace window {

// The primary display's adapter, by name: a basic or stand-in one has no GPU to
// give, and the renderer that would tell so costs more than the answer.
bool display_may_have_gpu() {
    DISPLAY_DEVICEW d{};
    d.cb = sizeof d;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &d, 0); ++i) {
        if (!(d.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE)) continue;
        std::string name;
        for (const wchar_t* p = d.DeviceString; *p; ++p) name += *p < 128 ? static_cast<char>(*p) : '?';
        return adapter_may_be_gpu(name);
    }
    return true;  // none named primary: let the renderer answer
}

}  // namespace window
