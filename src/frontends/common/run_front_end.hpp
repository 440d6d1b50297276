#pragma once
#include <functional>
#include <memory>

#include "frontends/common/host_io.hpp"
#include "settings/settings_values.hpp"

namespace frontends {

// Opens a front end with the parsed settings, once the stop signals are caught.
// On failure it has said why on standard error, sets the exit status and returns
// null.
using FrontEndOpener =
    std::function<std::unique_ptr<HostIo>(const settings::AllSettings& settings, int& failure_status)>;

// The one way to run the program for a person: on a machine with the parsed
// settings, shown by the front end `open` makes, on the paced host. Returns the
// exit status; when a stop signal ended the run, the process ends by that signal
// once the front end is gone and the program's output is written.
int run_front_end(const settings::AllSettings& settings, const FrontEndOpener& open,
                  const std::function<void()>& program);

}  // namespace frontends
