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
};

// Parses the command line (without argv[0]) over `base` (the environment's
// settings). Throws pc::SettingError with the one-line reason.
Options parse_options(const std::vector<std::string>& args, const pc::Settings& base);

extern const char* const usage;

}  // namespace capture
