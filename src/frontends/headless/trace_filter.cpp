/*
 * Calls only_none() first, then enables the listed names one by one, each taken exactly as
 * written, spaces included.
 */
#include "frontends/headless/trace_filter.hpp"

#include "settings/echo_value.hpp"
#include "settings/setting_error.hpp"

namespace headless {

void restrict_trace(pc::Trace& trace, const std::string& list) {
    if (list.empty()) return;
    trace.only_none();
    std::size_t pos = 0;
    // With "a,b" `pos` goes 0, 2, 4 and stops; with "a," it reaches 2, the size, so an empty last
    // name is looked up too.
    while (pos <= list.size()) {
        std::size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        const std::string name = list.substr(pos, comma - pos);
        pc::Op op;
        if (!pc::op_from_name(name, op))
            throw settings::SettingError("--trace-only: '" + settings::echo_value(name) + "' is not an operation");
        trace.only(name, true);
        pos = comma + 1;
    }
}

}  // namespace headless
