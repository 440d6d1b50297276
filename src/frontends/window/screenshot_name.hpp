#pragma once
#include <functional>
#include <string>

namespace window {

// The first of facetraglass-0001.png, facetraglass-0002.png, ... that does not
// exist yet; empty when all 9999 do.
std::string next_screenshot_name(const std::function<bool(const std::string&)>& exists);

}  // namespace window
