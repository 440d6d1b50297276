#pragma once
#include <string>

namespace capture {

// The key script a --keys @FILE names, read whole. Throws ReadError ("--keys: PATH:
// reason") when it cannot be read, pc::SettingError when it holds more than 16 MiB.
std::string read_key_file(const std::string& path);

}  // namespace capture
