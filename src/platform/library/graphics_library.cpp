// The graphics library's services: each traces its call, charges the period PC's time
// for it and draws with the library's own settings into the adapter's memory.
#include "platform/library/graphics_library.hpp"

#include <cstring>

#include "platform/library/graphics/bitmap_text.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/fill_poly.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/library/graphics/saved_image.hpp"
#include "platform/library/service_call.hpp"

namespace pc {

namespace {
// Both corners belong to the rectangle: (0, 0) to (9, 4) is 10 * 5 = 50 pixels. The cast on the
// first factor makes the product 64-bit.
long long area(int l, int t, int r, int b) { return static_cast<long long>(r - l + 1) * (b - t + 1); }

// A mode set by the driver: the screen and the library's settings start afresh.
void open_mode(ServiceCall& call, int drv, int mode) {
    call.m.enter_graphics(graphics_mode_for(call.m.adapter(), drv, mode));
    // Colour, line, fill and text settings all go back to their defaults. open_driver is kept
    // outside DrawingState, so it survives and setgraphmode can still find it.
    call.library().drawing = DrawingState{};
    // Charged after the switch, so a host deadline that falls within this time already sees the
    // new mode.
    call.charge(&Costs::mode_set);
}
}  // namespace

const BgiDriver EGAVGA_driver{"EGAVGA"};

// Nothing is stored: the call is traced and charged, and the result is 0 whichever driver is
// passed. initgraph goes by the adapter alone.
int registerbgidriver(const BgiDriver& driver) {
    ServiceCall call(Op::registerbgidriver);
    call.trace.literal(std::strcmp(driver.name, "EGAVGA") == 0 ? "EGAVGA_driver" : driver.name);
    call.charge(&Costs::call);
    call.trace.equals().arg(0);
    return 0;
}

void initgraph(int* graphdriver, int* graphmode, const char* path) {
    // The requested driver goes into the trace here, before the code below overwrites *graphdriver
    // with the result. The path is only traced, a null one as an empty string.
    ServiceCall call(Op::initgraph, *graphdriver, path ? path : "");
    call.charge(&Costs::detect);
    // A request other than detect has to equal this value exactly, or the call ends with
    // grNotDetected. On success the mode is the highest in the driver's range, whatever *graphmode
    // held.
    const int found = detected_driver(call.m.adapter());
    if (*graphdriver != driver::detect && *graphdriver != found) {
        *graphdriver = driver::grNotDetected;
    } else if (found < 0) {
        *graphdriver = found;
    } else {
        *graphdriver = found;
        *graphmode = mode_range(found).hi;
        call.library().open_driver = found;
        open_mode(call, found, *graphmode);
    }
    // A failed call leaves the mode as the caller had it, which may never have been
    // set: only a mode the call chose is read back.
    call.trace.equals().arg(*graphdriver);
    if (*graphdriver >= 0) call.trace.arg(*graphmode);
}

// A plain lookup that needs no open driver. Both pointers are written unconditionally, so neither
// may be null.
void getmoderange(int graphdriver, int* lomode, int* himode) {
    ServiceCall call(Op::getmoderange, graphdriver);
    call.charge(&Costs::call);
    const ModeRange r = mode_range(graphdriver);
    *lomode = r.lo;
    *himode = r.hi;
    call.trace.equals().arg(r.lo).arg(r.hi);
}

// Switches modes within the driver initgraph opened. An accepted mode also resets the drawing
// settings, even if it is the mode already showing.
void setgraphmode(int mode) {
    ServiceCall call(Op::setgraphmode, mode);
    call.charge(&Costs::call);
    const int open = call.library().open_driver;
    const ModeRange r = mode_range(open);
    if (open <= 0 || mode < r.lo || mode > r.hi) return;  // invalid mode: nothing changes
    open_mode(call, open, mode);
}

void closegraph() {
    ServiceCall call(Op::closegraph);
    call.charge(&Costs::call);
    if (!call.m.in_graphics()) return;
    call.m.enter_text();
    // From here setgraphmode refuses every mode until initgraph succeeds again.
    call.library().open_driver = 0;
    call.charge(&Costs::mode_set);
}

void cleardevice() {
    ServiceCall call(Op::cleardevice);
    call.charge(&Costs::call);
    if (!call.m.in_graphics()) return;
    // clear() gives the number of pixels to charge for: 640 x 480 is 307,200 pixels, at 35 ns each
    // 10,752,000 ns.
    call.charge_ns(call.m.graphics().clear() * call.costs().clear_pixel);
}

int getmaxx() {
    ServiceCall call(Op::getmaxx);
    call.charge(&Costs::call);
    // Coordinates start at 0, so a screen 640 pixels wide gives 639.
    const int x = call.m.graphics().width() - 1;
    call.trace.equals().arg(x);
    return x;
}

int getmaxy() {
    ServiceCall call(Op::getmaxy);
    call.charge(&Costs::call);
    const int y = call.m.graphics().height() - 1;
    call.trace.equals().arg(y);
    return y;
}

void setcolor(int color) {
    ServiceCall call(Op::setcolor, color);
    call.charge(&Costs::call);
    call.library().drawing.set_color(color);
}

int getcolor() {
    ServiceCall call(Op::getcolor);
    call.charge(&Costs::call);
    const int c = call.library().drawing.color();
    call.trace.equals().arg(c);
    return c;
}

void setbkcolor(int color) {
    ServiceCall call(Op::setbkcolor, color);
    call.charge_ns(call.costs().call + call.costs().palette_write);
    // Palette register 0 takes the value of register `color`; 0 is black.
    GraphicsAdapter& g = call.m.graphics();
    // Only the low four bits count: 17 selects register 1.
    const int c = color & 15;
    // The value is copied now, so a later change to register c does not reach the background.
    // Colour 0 needs its own case because register 0 may still hold an earlier background.
    g.set_palette_register(0, c == 0 ? 0 : g.palette_register(c));
}

void setrgbpalette(int colornum, int red, int green, int blue) {
    ServiceCall call(Op::setrgbpalette, colornum, red, green, blue);
    call.charge_ns(call.costs().call + call.costs().palette_write);
    // The mask wraps and does not clamp: 63 stays 63, but 64 becomes 0.
    call.m.graphics().set_dac(colornum, Rgb6{static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                                             static_cast<std::uint8_t>(blue & 63)});
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    ServiceCall call(Op::setlinestyle, linestyle, upattern, thickness);
    call.charge(&Costs::call);
    call.library().drawing.set_line_style(linestyle, upattern, thickness);
}

void setfillstyle(int pattern, int color) {
    ServiceCall call(Op::setfillstyle, pattern, color);
    call.charge(&Costs::call);
    call.library().drawing.set_fill_style(pattern, color);
}

void line(int x1, int y1, int x2, int y2) {
    ServiceCall call(Op::line, x1, y1, x2, y2);
    if (!call.m.in_graphics()) {
        call.charge(&Costs::call);
        return;
    }
    // Drawn before it is charged, because the time depends on the pixel count: 100 pixels cost
    // 4,000 + 55,000 + 400,000 = 459,000 ns.
    const long pixels = draw_line(call.m.graphics(), call.library().drawing, x1, y1, x2, y2);
    const Costs& c = call.costs();
    call.charge_ns(c.call + c.line_setup + pixels * c.line_pixel);
}

void fillpoly(int numpoints, const int* polypoints) {
    ServiceCall call(Op::fillpoly, numpoints);
    // Points are x, y pairs, so the array must hold 2 * numpoints values, even in text mode, where
    // they are still traced.
    for (int i = 0; i < 2 * numpoints; ++i) call.trace.arg(polypoints[i]);
    if (!call.m.in_graphics() || numpoints < 1) {
        call.charge(&Costs::call);
        return;
    }
    const long pixels = fill_poly(call.m.graphics(), call.library().drawing, numpoints, polypoints);
    const Costs& c = call.costs();
    // Each point is charged as the set-up of one edge: a triangle filling 1,000 pixels costs 4,000
    // + 165,000 + 300,000 = 469,000 ns.
    call.charge_ns(c.call + numpoints * c.line_setup + pixels * c.fill_pixel);
}

void settextstyle(int font, int direction, int charsize) {
    ServiceCall call(Op::settextstyle, font, direction, charsize);
    call.charge(&Costs::call);
    call.library().drawing.set_text_style(font, direction, charsize);
}

void settextjustify(int horiz, int vert) {
    ServiceCall call(Op::settextjustify, horiz, vert);
    call.charge(&Costs::call);
    call.library().drawing.set_text_justify(horiz, vert);
}

int textheight(const char* text) {
    ServiceCall call(Op::textheight, text);
    call.charge(&Costs::call);
    const int h = call.library().drawing.text_height(text);
    call.trace.equals().arg(h);
    return h;
}

int textwidth(const char* text) {
    ServiceCall call(Op::textwidth, text);
    call.charge(&Costs::call);
    const int w = call.library().drawing.text_width(text);
    call.trace.equals().arg(w);
    return w;
}

void outtextxy(int x, int y, const char* text) {
    ServiceCall call(Op::outtextxy, x, y, text);
    // Every character is charged, even in text mode, where nothing is drawn: five take 4,000 +
    // 300,000 = 304,000 ns. The text must not be null.
    call.charge_ns(call.costs().call + static_cast<std::int64_t>(std::strlen(text)) * call.costs().text_char);
    if (call.m.in_graphics()) out_text(call.m.graphics(), call.library().drawing, x, y, text);
}

unsigned imagesize(int left, int top, int right, int bottom) {
    ServiceCall call(Op::imagesize, left, top, right, bottom);
    call.charge(&Costs::call);
    // The same layout get_image fills, so a buffer of this size fits the same corners: (0, 0) to
    // (9, 4) takes 4 + 5 * 5 = 29 bytes. The result 0xFFFF is a cap, not a size.
    const unsigned n = image_size(left, top, right, bottom);
    call.trace.equals().arg(n);
    return n;
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    ServiceCall call(Op::getimage, left, top, right, bottom);
    // The charge covers the rectangle asked for, including pixels off the screen: 50 pixels cost
    // 4,000 + 12,500 = 16,500 ns.
    call.charge_ns(call.costs().call + area(left, top, right, bottom) * call.costs().image_pixel);
    if (bitmap && call.m.in_graphics()) get_image(call.m.graphics(), left, top, right, bottom, bitmap);
}

void putimage(int left, int top, const void* bitmap, int op) {
    ServiceCall call(Op::putimage, left, top, op);
    call.charge(&Costs::call);
    if (!bitmap || !call.m.in_graphics()) return;
    // Unlike getimage, this charges only for pixels written, so an image refused for crossing a
    // side edge adds nothing to the call's base cost.
    call.charge_ns(put_image(call.m.graphics(), left, top, bitmap, op) * call.costs().image_pixel);
}

}  // namespace pc
