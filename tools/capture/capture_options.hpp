#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/settings.hpp"

namespace capture {

struct Options {
    pc::Settings settings;
    double until_seconds = 10.0;
    std::string keys;
    std::optional<std::string> png, dump, trace;
    std::optional<std::string> trace_only;
    std::vector<std::string> program_args;
    bool help = false;
    bool version = false;
};

// Parses the command line (without argv[0]) over `base` (the environment's
// settings). Throws pc::SettingError with the one-line reason, which points to --help.
Options parse_options(const std::vector<std::string>& args, const pc::Settings& base);

// The --help text: the options, then the settings the runner honours.
std::string usage();

}  // namespace capture
