#include "output/output_place.hpp"

#include <filesystem>
#include <system_error>

namespace output {

bool land_on_one_file(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    OutputPlace pa, pb;
    if (find_output_place(a, pa) == 0 && find_output_place(b, pb) == 0) return same_landing(pa.landing, pb.landing);
    // A path that leads nowhere fails when opened; named twice, it is refused first.
    return fs::weakly_canonical(fs::absolute(a, ec), ec) == fs::weakly_canonical(fs::absolute(b, ec), ec);
}

}  // namespace output
