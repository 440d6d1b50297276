// The service wrappers: each traces its call, charges the period PC's time for it
// and hands the work to the machine's parts.
#include "platform/library/services.hpp"

#include <cstring>

#include "platform/machine/machine.hpp"

namespace pc {

namespace {
// Throws when no machine is running on this thread, so the services below work only inside
// Machine::run.
Machine& M() { return current_machine(); }

// Ends the run on a pending break. The flag is cleared first because stop throws and does not
// return.
void check_break(Machine& m) {
    if (m.keyboard().break_pending()) {
        m.keyboard().clear_break();
        m.stop(EndReason::break_key, 0);
    }
}

// Pixels in a rectangle whose corners both count: (0,0) to (9,4) is 10 * 5 = 50. The first factor
// is widened so that the product is worked out in long long.
long long area(int l, int t, int r, int b) { return static_cast<long long>(r - l + 1) * (b - t + 1); }
}  // namespace

const BgiDriver EGAVGA_driver{"EGAVGA"};

// ---- graphics library -------------------------------------------------------

int registerbgidriver(const BgiDriver& driver) {
    // Where a service opens a trace line, m.now() first settles the delay loop's passes. A
    // deadline among them may end the run, and then the call leaves no line.
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::registerbgidriver);
    t.literal(std::strcmp(driver.name, "EGAVGA") == 0 ? "EGAVGA_driver" : driver.name);
    m.spend(m.costs().call);
    t.equals().arg(0);
    return 0;
}

// The request passes if it is detect or names the driver found. Otherwise an error goes back in
// *graphdriver, and the mode and the screen stay as they were.
void initgraph(int* graphdriver, int* graphmode, const char* path) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::initgraph);
    // path goes into the trace alone; null is written as an empty string.
    t.arg(*graphdriver).str(path ? path : "");
    m.spend(m.costs().detect);
    const int found = detected_driver(m.adapter());
    if (*graphdriver != driver::detect && *graphdriver != found) {
        *graphdriver = driver::grNotDetected;
    } else if (found < 0) {
        *graphdriver = found;
    } else {
        *graphdriver = found;
        *graphmode = mode_range(found).hi;
        // setgraphmode checks its modes against this driver, and closegraph sets it back to 0.
        m.open_driver = found;
        m.enter_graphics(graphics_mode_for(m.adapter(), found, *graphmode));
        m.spend(m.costs().mode_set);
    }
    // Read back through the pointers, so a failed call traces its error code and the caller's own
    // mode.
    t.equals().arg(*graphdriver).arg(*graphmode);
}

void getmoderange(int graphdriver, int* lomode, int* himode) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::getmoderange);
    t.arg(graphdriver);
    m.spend(m.costs().call);
    const ModeRange r = mode_range(graphdriver);
    *lomode = r.lo;
    *himode = r.hi;
    t.equals().arg(r.lo).arg(r.hi);
}

void setgraphmode(int mode) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::setgraphmode);
    t.arg(mode);
    m.spend(m.costs().call);
    const ModeRange r = mode_range(m.open_driver);
    if (m.open_driver <= 0 || mode < r.lo || mode > r.hi) return;  // invalid mode: nothing changes
    m.enter_graphics(graphics_mode_for(m.adapter(), m.open_driver, mode));
    m.spend(m.costs().mode_set);
}

void closegraph() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::closegraph);
    m.spend(m.costs().call);
    // In text mode the call costs its 4,000 ns and leaves the screen alone.
    if (!m.in_graphics()) return;
    m.enter_text();
    m.open_driver = 0;
    m.spend(m.costs().mode_set);
}

void cleardevice() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::cleardevice);
    m.spend(m.costs().call);
    if (!m.in_graphics()) return;
    // clear returns the count to charge for: 307,200 pixels at 35 ns make 10,752,000 ns. The
    // clearing is done before a deadline within that time is served.
    m.spend(m.graphics().clear() * m.costs().clear_pixel);
}

int getmaxx() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::getmaxx);
    m.spend(m.costs().call);
    // Coordinates start at 0, so the largest is one less than the width: 639 for 640.
    const int x = m.graphics().width() - 1;
    t.equals().arg(x);
    return x;
}

int getmaxy() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::getmaxy);
    m.spend(m.costs().call);
    const int y = m.graphics().height() - 1;
    t.equals().arg(y);
    return y;
}

void setcolor(int color) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::setcolor);
    t.arg(color);
    m.spend(m.costs().call);
    // Not tied to graphics mode: the colour is handed to the adapter in text mode too.
    m.graphics().set_color(color);
}

int getcolor() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::getcolor);
    m.spend(m.costs().call);
    const int c = m.graphics().color();
    t.equals().arg(c);
    return c;
}

void setbkcolor(int color) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::setbkcolor);
    t.arg(color);
    // The call plus one register, 4,000 + 12,000 = 16,000 ns, passes before the colour is set, so
    // a deadline served meanwhile comes before the change.
    m.spend(m.costs().call + m.costs().palette_write);
    m.graphics().set_bk_color(color);
}

void setrgbpalette(int colornum, int red, int green, int blue) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::setrgbpalette);
    t.arg(colornum).arg(red).arg(green).arg(blue);
    m.spend(m.costs().call + m.costs().palette_write);
    m.graphics().set_rgb_palette(colornum, red, green, blue);
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::setlinestyle);
    t.arg(linestyle).arg(upattern).arg(thickness);
    m.spend(m.costs().call);
    m.graphics().set_line_style(linestyle, upattern, thickness);
}

void setfillstyle(int pattern, int color) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::setfillstyle);
    t.arg(pattern).arg(color);
    m.spend(m.costs().call);
    m.graphics().set_fill_style(pattern, color);
}

void line(int x1, int y1, int x2, int y2) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::line);
    t.arg(x1).arg(y1).arg(x2).arg(y2);
    if (!m.in_graphics()) {
        m.spend(m.costs().call);
        return;
    }
    // Drawing comes first because it yields the pixel count. 100 pixels cost 4,000 + 55,000 +
    // 400,000 = 459,000 ns, and a deadline within that time finds the line drawn.
    const long pixels = m.graphics().line(x1, y1, x2, y2);
    m.spend(m.costs().call + m.costs().line_setup + pixels * m.costs().line_pixel);
}

// polypoints must hold 2 * numpoints readable ints, even in text mode, since the trace reads them
// before the mode is checked.
void fillpoly(int numpoints, const int* polypoints) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::fillpoly);
    t.arg(numpoints);
    for (int i = 0; i < 2 * numpoints; ++i) t.arg(polypoints[i]);
    if (!m.in_graphics() || numpoints < 1) {
        m.spend(m.costs().call);
        return;
    }
    const long pixels = m.graphics().fill_poly(numpoints, polypoints);
    // Each point pays one line set-up: a triangle filling 1,000 pixels costs 4,000 + 165,000 +
    // 300,000 = 469,000 ns.
    m.spend(m.costs().call + numpoints * m.costs().line_setup + pixels * m.costs().fill_pixel);
}

void settextstyle(int font, int direction, int charsize) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::settextstyle);
    t.arg(font).arg(direction).arg(charsize);
    m.spend(m.costs().call);
    m.graphics().set_text_style(font, direction, charsize);
}

void settextjustify(int horiz, int vert) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::settextjustify);
    t.arg(horiz).arg(vert);
    m.spend(m.costs().call);
    m.graphics().set_text_justify(horiz, vert);
}

int textheight(const char* text) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::textheight);
    t.str(text);
    m.spend(m.costs().call);
    const int h = m.graphics().text_height(text);
    t.equals().arg(h);
    return h;
}

int textwidth(const char* text) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::textwidth);
    t.str(text);
    m.spend(m.costs().call);
    const int w = m.graphics().text_width(text);
    t.equals().arg(w);
    return w;
}

void outtextxy(int x, int y, const char* text) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::outtextxy);
    t.arg(x).arg(y).str(text);
    // Five characters cost 4,000 + 300,000 = 304,000 ns, charged in text mode too, though nothing
    // is drawn there.
    m.spend(m.costs().call + static_cast<std::int64_t>(std::strlen(text)) * m.costs().text_char);
    if (m.in_graphics()) m.graphics().out_text(x, y, text);
}

unsigned imagesize(int left, int top, int right, int bottom) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::imagesize);
    t.arg(left).arg(top).arg(right).arg(bottom);
    m.spend(m.costs().call);
    const unsigned n = m.graphics().image_size(left, top, right, bottom);
    t.equals().arg(n);
    return n;
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::getimage);
    t.arg(left).arg(top).arg(right).arg(bottom);
    // Worked out from the corners, so it is charged even when bitmap is null: 10 by 5 pixels cost
    // 4,000 + 12,500 = 16,500 ns.
    m.spend(m.costs().call + area(left, top, right, bottom) * m.costs().image_pixel);
    if (bitmap && m.in_graphics()) m.graphics().get_image(left, top, right, bottom, bitmap);
}

void putimage(int left, int top, const void* bitmap, int op) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::putimage);
    t.arg(left).arg(top).arg(op);
    m.spend(m.costs().call);
    if (!bitmap || !m.in_graphics()) return;
    // The call is given no right or bottom corner, so the pixel count comes from put_image and the
    // cost follows the work.
    m.spend(m.graphics().put_image(left, top, bitmap, op) * m.costs().image_pixel);
}

// ---- console library --------------------------------------------------------

void clrscr() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::clrscr);
    m.spend(m.costs().clrscr);
    // The attribute under the cursor when the program started, without blink.
    m.text().fill(0x07);
    m.text().cursor_row = 0;
    m.text().cursor_col = 0;
}

int kbhit() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::kbhit);
    // Time passes before the queue is looked at: a deadline served here lets the host feed keys,
    // which this same poll then sees.
    m.spend(m.costs().keyboard_poll);
    check_break(m);
    const int r = m.keyboard().has_char() ? 1 : 0;
    t.equals().arg(r);
    return r;
}

int getch() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::getch);
    m.spend(m.costs().keyboard_poll);
    check_break(m);
    if (!m.keyboard().has_char()) m.wait_for_key();
    // wait_for_key returns on a break as well as on a key. Without this second check, take_char
    // could run with no character queued.
    check_break(m);
    const int c = m.keyboard().take_char();
    t.equals().arg(c);
    return c;
}

DirectVideoSwitch& DirectVideoSwitch::operator=(int on) {
    // Kept in the machine, not in this object. Any nonzero value reads back as 1.
    M().direct_video = on != 0;
    return *this;
}

DirectVideoSwitch::operator int() const { return M().direct_video ? 1 : 0; }

// ---- BIOS -------------------------------------------------------------------

int int86(int intno, REGS* inregs, REGS* outregs) {
    Machine& m = M();
    // Working on a copy lets inregs and outregs be the same object.
    REGS r = *inregs;
    TraceLine t(m.trace(), m.now(), Op::int86);
    t.arg(intno).named("ah", r.h.ah);
    if (intno == 0x10 && r.h.ah == 2) {
        t.named("bh", r.h.bh).named("dh", r.h.dh).named("dl", r.h.dl);
        m.spend(m.costs().bios_video);
        // For a page other than 0 the call is traced and charged, but the cursor stays where it
        // is.
        if (r.h.bh == 0) {
            m.text().cursor_row = r.h.dh;
            m.text().cursor_col = r.h.dl;
        }
    } else if (intno == 0x1A && r.h.ah == 0) {
        m.spend(m.costs().bios_clock);
        bool midnight = false;
        // midnight comes back true on the first read after the day has advanced; that read also
        // clears it.
        const std::uint32_t ticks = m.read_bios_ticks(midnight);
        // The count is split into 16-bit halves: the day's last tick, 1,573,039, is 0x1800AF, so
        // cx is 0x18 and dx is 0x00AF.
        r.x.cx = static_cast<std::uint16_t>(ticks >> 16);
        r.x.dx = static_cast<std::uint16_t>(ticks & 0xFFFF);
        r.h.al = midnight ? 1 : 0;
        t.equals().named("cx", r.x.cx).named("dx", r.x.dx).named("al", r.h.al);
    } else {
        m.spend(m.costs().call);  // a service this PC does not offer: registers unchanged
    }
    *outregs = r;
    return r.x.ax;
}

// Points into the text screen's own memory, so writes through the result are neither traced nor
// charged. Another segment, or an offset past the screen's bytes, gives null.
void* MK_FP(unsigned segment, unsigned offset) {
    Machine& m = M();
    if (segment == 0xB800 && offset < TextScreen::bytes) return m.text().memory() + offset;
    return nullptr;
}

// ---- run-time library -------------------------------------------------------

int toupper(int c) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::toupper);
    t.arg(c);
    const int r = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    t.equals().arg(r);
    return r;
}

std::int32_t time(std::int32_t* timer) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::time);
    m.spend(m.costs().dos_time);
    const auto r = static_cast<std::int32_t>(m.epoch_seconds());
    // timer may be null; the seconds are returned either way.
    if (timer) *timer = r;
    t.equals().arg(r);
    return r;
}

void srand(unsigned seed) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::srand);
    t.arg(seed);
    m.spend(m.costs().call);
    m.rand_state = seed;
}

int rand() {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::rand);
    m.spend(m.costs().rand);
    // The sequence depends on the seed alone, so the same seed repeats the same numbers, each from
    // 0 to 32767.
    m.rand_state = m.rand_state * 22695477u + 1u;
    const int r = static_cast<int>((m.rand_state >> 16) & 0x7FFF);
    t.equals().arg(r);
    return r;
}

int printf(const char* text) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::printf);
    t.str(text);
    const std::size_t n = std::strlen(text);
    // Ten characters cost 4,000 + 1,500,000 = 1,504,000 ns, which pass before the text is stored
    // or shown.
    m.spend(m.costs().call + static_cast<std::int64_t>(n) * m.costs().printf_char);
    // This copy is held until Machine::run writes it out at the end.
    m.output().append(text, n);
    m.console_write(std::string_view(text, n));
    return static_cast<int>(n);
}

void* malloc(unsigned size) {
    Machine& m = M();
    TraceLine t(m.trace(), m.now(), Op::malloc);
    t.arg(size);
    m.spend(m.costs().call);
    void* p = m.allocate(size);
    // The trace names no address, since that could differ from run to run.
    t.equals().literal(p ? "buf" : "null");
    return p;
}

void exit(int status) {
    Machine& m = M();
    {
        // The block's end closes the trace line before stop throws.
        TraceLine t(m.trace(), m.now(), Op::exit);
        t.arg(status);
    }
    m.stop(EndReason::exit, status);
}

void cpu_pass() {
    Machine& m = M();
    // Puts the pass on the clock at once, 3,000 ns at period speed. A deadline it reaches is
    // served here, and the host may end the run there.
    m.spend(m.costs().busy_pass);
}

}  // namespace pc
