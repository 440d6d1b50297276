#pragma once
// What every service does first: find the running machine and open the call's trace
// line, stamped with the moment of the call and its arguments. The line is written
// when the call object goes, however the service ends.
#include <concepts>
#include <cstdint>

#include "platform/library/library_state.hpp"
#include "platform/machine/machine.hpp"

namespace pc {

class ServiceCall {
public:
    template <class... Args>
    explicit ServiceCall(Op op, const Args&... args) : m(current_machine()), trace(m.trace(), m.now(), op) {
        (put(args), ...);
    }

    // Charges the period PC's time for the call's work: a cost of the table, or a
    // computed time in nanoseconds.
    void charge(std::int64_t Costs::*cost) const { m.spend(m.costs().*cost); }
    void charge_ns(std::int64_t ns) const { m.spend(ns); }
    const Costs& costs() const { return m.costs(); }
    LibraryState& library() const { return library_state(m); }

    Machine& m;
    TraceLine trace;

private:
    void put(std::integral auto v) { trace.arg(static_cast<long long>(v)); }
    void put(const char* s) { trace.str(s); }
};

}  // namespace pc
