/*
 * Passes the host's waits and pictures to functions on the page's Module object through
 * Emscripten's JavaScript bridges.
 */
#include "frontends/web/page_calls.hpp"

#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(void, js_page_wait, (double ms), {
    await Module.pageWait(ms);
});

// Both pointers reach JavaScript as plain addresses in the module's memory, not as arrays.
EM_JS(void, js_page_show, (const void* rgba, int width, int height, const int* rects, int count), {
    Module.pageShow(rgba, width, height, rects, count);
});
// clang-format on

}  // namespace

namespace web {

void page_wait(double ms) { js_page_wait(ms); }

void page_show_picture(const std::uint32_t* rgba, int width, int height, const int* rects, int count) {
    js_page_show(rgba, width, height, rects, count);
}

}  // namespace web
