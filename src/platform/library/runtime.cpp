// The run-time library's services.
#include "platform/library/runtime.hpp"

#include <cstring>

#include "platform/library/dos_console.hpp"
#include "platform/library/service_call.hpp"

namespace pc {

// Only a to z change, by the fixed distance between the cases: 'q' (113) gives 113 - 97 + 65 = 81,
// 'Q'. No time is charged.
int toupper(int c) {
    ServiceCall call(Op::toupper, c);
    const int r = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    call.trace.equals().arg(r);
    return r;
}

std::int32_t time(std::int32_t* timer) {
    ServiceCall call(Op::time);
    // Charged before the clock is read, so the seconds returned include the call's own time.
    call.charge(&Costs::dos_time);
    const auto r = static_cast<std::int32_t>(call.m.epoch_seconds());
    if (timer) *timer = r;
    call.trace.equals().arg(r);
    return r;
}

void srand(unsigned seed) {
    ServiceCall call(Op::srand, seed);
    call.charge(&Costs::call);
    call.library().rand_state = seed;
}

int rand() {
    ServiceCall call(Op::rand);
    call.charge(&Costs::rand);
    std::uint32_t& state = call.library().rand_state;
    // Unsigned arithmetic wraps modulo 2^32. After srand(1) the state becomes 22695478, whose bits
    // 16 to 30 give 346.
    state = state * 22695477u + 1u;
    const int r = static_cast<int>((state >> 16) & 0x7FFF);
    call.trace.equals().arg(r);
    return r;
}

// The text goes out as it stands, with no format handling: a % is a plain character.
int printf(const char* text) {
    ServiceCall call(Op::printf, text);
    const std::size_t n = std::strlen(text);
    call.charge_ns(call.costs().call + static_cast<std::int64_t>(n) * call.costs().printf_char);
    call.m.output().append(text, n);
    console_write(call.m, std::string_view(text, n));
    return static_cast<int>(n);
}

void* malloc(unsigned size) {
    ServiceCall call(Op::malloc, size);
    call.charge(&Costs::call);
    void* p = call.library().heap.allocate(size, call.m.memory_limit());
    call.trace.equals().literal(p ? "buf" : "null");
    return p;
}

void exit(int status) {
    Machine& m = current_machine();
    { const ServiceCall call(Op::exit, status); }
    // stop throws; the block above has closed the trace line by then.
    m.stop(EndReason::exit, status);
}

}  // namespace pc
