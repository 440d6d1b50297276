#pragma once
#include <stdexcept>
#include <string>

namespace capture {

// A file the command line names that cannot be read: a failure of input and output,
// not a bad option.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key script a --keys @FILE names, read whole and checked. Throws ReadError
// ("--keys: PATH: reason") when it cannot be read, settings::SettingError when it holds
// more than 16 MiB or a bad item.
std::string read_key_file(const std::string& path);

}  // namespace capture
