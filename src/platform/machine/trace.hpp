#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace pc {

// The services the program calls, by their own names.
// clang-format off
enum class Op : std::uint8_t {
    registerbgidriver, initgraph, getmoderange, setgraphmode, closegraph, cleardevice,
    getmaxx, getmaxy, setcolor, getcolor, setbkcolor, setrgbpalette, setlinestyle,
    setfillstyle, line, fillpoly, settextstyle, settextjustify, textheight, textwidth,
    outtextxy, imagesize, getimage, putimage, clrscr, kbhit, getch, int86, toupper,
    time, srand, rand, printf, malloc, exit,
    count
};
// clang-format on

std::string_view op_name(Op op);
bool op_from_name(std::string_view name, Op& op);

// One line per service call: `TIME OPERATION ARG... [= RESULT...]`, TIME in whole
// microseconds of emulated time since power-on.
class Trace {
public:
    Trace() { enabled_.fill(false); }
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Start writing to `out` (not closed here), all operations.
    void open(std::FILE* out);
    // Restrict to the given operations; the rest are left out.
    void only(std::string_view op, bool on);
    void only_none() { enabled_.fill(false); }

    bool wants(Op op) const { return enabled_[static_cast<int>(op)]; }
    void flush();

    // Line building; begin() must be followed by end().
    void begin(std::int64_t time_ns, Op op);
    void arg(long long v);
    void str(std::string_view s);
    void named(const char* name, long long v);  // ` name=v`
    void equals();                              // ` =`
    void literal(std::string_view s);           // ` s`
    void end();

private:
    std::FILE* out_ = nullptr;
    std::array<bool, static_cast<int>(Op::count)> enabled_{};
    std::string buf_;
};

// Guard that writes one trace line when it goes out of scope.
class TraceLine {
public:
    TraceLine(Trace& t, std::int64_t time_ns, Op op) : t_(t.wants(op) ? &t : nullptr) {
        if (t_) t_->begin(time_ns, op);
    }
    ~TraceLine() { finish(); }
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    bool on() const { return t_ != nullptr; }
    TraceLine& arg(long long v) {
        if (t_) t_->arg(v);
        return *this;
    }
    TraceLine& str(std::string_view s) {
        if (t_) t_->str(s);
        return *this;
    }
    TraceLine& named(const char* n, long long v) {
        if (t_) t_->named(n, v);
        return *this;
    }
    TraceLine& literal(std::string_view s) {
        if (t_) t_->literal(s);
        return *this;
    }
    TraceLine& equals() {
        if (t_) t_->equals();
        return *this;
    }
    void finish() {
        if (t_) t_->end();
        t_ = nullptr;
    }

private:
    Trace* t_;
};

}  // namespace pc
