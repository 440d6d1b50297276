/*
 * Builds trace lines in a memory buffer and writes them to a C stream in large batches. A line
 * starts with begin(), gains its fields in call order and is closed by end(), which alone checks
 * the buffer size, so an automatic flush falls between lines. The line-building methods do not
 * test whether an operation is enabled; TraceLine does that through wants(). The destructor
 * flushes, so the stream must stay open until then.
 */
#include "platform/machine/trace.hpp"

#include <cinttypes>

namespace pc {

namespace {
constexpr std::string_view names[] = {
    "registerbgidriver",
    "initgraph",
    "getmoderange",
    "setgraphmode",
    "closegraph",
    "cleardevice",
    "getmaxx",
    "getmaxy",
    "setcolor",
    "getcolor",
    "setbkcolor",
    "setrgbpalette",
    "setlinestyle",
    "setfillstyle",
    "line",
    "fillpoly",
    "settextstyle",
    "settextjustify",
    "textheight",
    "textwidth",
    "outtextxy",
    "imagesize",
    "getimage",
    "putimage",
    "clrscr",
    "kbhit",
    "getch",
    "int86",
    "toupper",
    "time",
    "srand",
    "rand",
    "printf",
    "malloc",
    "exit",
};
// Catches a missing or extra name, but not a swapped pair: the order must follow Op, since its
// value is the index.
static_assert(std::size(names) == static_cast<std::size_t>(Op::count));
}  // namespace

std::string_view op_name(Op op) { return names[static_cast<int>(op)]; }

bool op_from_name(std::string_view name, Op& op) {
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (names[i] == name) {
            op = static_cast<Op>(i);
            return true;
        }
    }
    return false;
}

Trace::~Trace() { flush(); }

void Trace::open(std::FILE* out) {
    out_ = out;
    enabled_.fill(out != nullptr);
}

void Trace::only(std::string_view op, bool on) {
    Op o;
    // Unknown names are ignored. Nothing can be enabled before open(), and open() with a stream
    // enables every operation, so a selection goes open(), only_none(), then only() for each one
    // wanted.
    if (op_from_name(op, o)) enabled_[static_cast<int>(o)] = on && out_ != nullptr;
}

void Trace::flush() {
    if (out_ && !buf_.empty()) {
        std::fwrite(buf_.data(), 1, buf_.size(), out_);
        std::fflush(out_);
    }
    // Without a stream the text is dropped.
    buf_.clear();
}

void Trace::begin(std::int64_t time_ns, Op op) {
    char tmp[32];
    // Nanoseconds to whole microseconds, cut towards zero: 1999 gives 1.
    const int n = std::snprintf(tmp, sizeof tmp, "%" PRId64 " ", time_ns / 1000);
    buf_.append(tmp, static_cast<std::size_t>(n));
    buf_.append(op_name(op));
}

void Trace::arg(long long v) {
    char tmp[24];
    const int n = std::snprintf(tmp, sizeof tmp, " %lld", v);
    buf_.append(tmp, static_cast<std::size_t>(n));
}

void Trace::named(const char* name, long long v) {
    char tmp[48];
    const int n = std::snprintf(tmp, sizeof tmp, " %s=%lld", name, v);
    buf_.append(tmp, static_cast<std::size_t>(n));
}

void Trace::literal(std::string_view s) {
    buf_ += ' ';
    buf_.append(s);
}

void Trace::equals() { buf_.append(" ="); }

void Trace::str(std::string_view s) {
    buf_.append(" \"");
    for (unsigned char c : s) {
        switch (c) {
        case '\n': buf_.append("\\n"); break;
        case '"': buf_.append("\\\""); break;
        case '\\': buf_.append("\\\\"); break;
        default:
            // Bytes from 7F up are escaped too, which keeps the quoted text plain ASCII: E9
            // becomes \xE9.
            if (c < 0x20 || c >= 0x7F) {
                static constexpr char hex[] = "0123456789ABCDEF";
                buf_.append("\\x");
                buf_ += hex[c >> 4];
                buf_ += hex[c & 15];
            } else {
                buf_ += static_cast<char>(c);
            }
        }
    }
    buf_ += '"';
}

void Trace::end() {
    buf_ += '\n';
    if (buf_.size() > (1u << 16)) flush();
}

}  // namespace pc
