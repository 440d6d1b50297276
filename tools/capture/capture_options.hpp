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
    std::optional<std::string> keys_file;  // --keys @FILE: read with read_key_file
    std::optional<std::string> png, dump, trace, gif, webp;
    std::optional<std::string> trace_only;
    int fps = 25;  // frames a second in --gif and --webp
    std::vector<std::string> program_args;
    bool help = false;
    bool version = false;
};

// Parses the command line (without argv[0]) over `base` (the environment's
// settings); reads no file. Throws settings::SettingError with the one-line reason, which
// points to --help.
Options parse_options(const std::vector<std::string>& args, const pc::Settings& base);

// The --help text: the options, then the settings the runner honours.
std::string usage();

}  // namespace capture
