/*
 * Runs a test body as the whole program of a headless machine whose clock, unless the options
 * already set one, starts at noon on 17 May 1991.
 */
#pragma once
// Runs a small stand-in program on a fresh headless machine.
#include <functional>
#include <string>

#include "frontends/headless/headless_run.hpp"

inline headless::RunOutcome run_on_machine(const std::function<void()>& body, headless::RunOptions o = {}) {
    if (!o.settings.clock) o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    return headless::run_headless(o, [&](int, char**) { body(); });
}

inline headless::RunOptions traced(std::string only = {}) {
    headless::RunOptions o;
    o.trace = true;
    o.trace_only = std::move(only);
    return o;
}
