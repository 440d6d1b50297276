#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine/settings.hpp"

namespace capture {

struct Options {
    pc::Settings settings;
    double until_seconds = 10.0;
    std::string keys;
    std::optional<std::string> png, dump, trace, gif, webp;
    std::optional<std::string> trace_only;
    int fps = 25;  // frames a second in --gif and --webp
    std::vector<std::string> program_args;
    bool help = false;
    bool version = false;
};

// A file the command line names that cannot be read: a failure of input and output,
// not a bad option.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the command line (without argv[0]) over `base` (the environment's
// settings). Throws pc::SettingError with the one-line reason, which points to --help,
// or ReadError when the --keys file cannot be read.
Options parse_options(const std::vector<std::string>& args, const pc::Settings& base);

// The --help text: the options, then the settings the runner honours.
std::string usage();

}  // namespace capture
