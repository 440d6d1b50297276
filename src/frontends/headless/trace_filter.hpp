#pragma once
#include <string>

#include "platform/machine/trace.hpp"

namespace headless {

// Limits the trace to a comma-separated list of operation names; throws
// settings::SettingError naming the first unknown one. Empty: every operation.
void restrict_trace(pc::Trace& trace, const std::string& list);

}  // namespace headless
