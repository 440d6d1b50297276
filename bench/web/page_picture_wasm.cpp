// The page's picture as the page runs it: WebAssembly linked as the page is,
// timed in node over the program's run at digit 9 and on the title, each beside
// the program alone. Milliseconds of the host's time an emulated second; the
// picture's are the difference. Prints one line a round.
#include <chrono>
#include <cstdio>

#include "every_frame_host.hpp"

namespace {

double ms_per_emulated_s(std::vector<std::string> args, bool picture, double seconds) {
    const auto t0 = std::chrono::steady_clock::now();
    page_bench::EveryFrame host(static_cast<std::int64_t>(seconds * 1e9), picture);
    page_bench::run(host, std::move(args));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / seconds;
}

}  // namespace

int main() {
    // The engine compiles the hot code better once it has run a while.
    ms_per_emulated_s({"9"}, true, 10);
    ms_per_emulated_s({}, true, 4);
    std::printf("ms an emulated second: the picture's (with it, the program alone)\n");
    for (int round = 0; round < 3; ++round) {
        const double d9 = ms_per_emulated_s({"9"}, true, 20), d9_alone = ms_per_emulated_s({"9"}, false, 20);
        const double t = ms_per_emulated_s({}, true, 8), t_alone = ms_per_emulated_s({}, false, 8);
        std::printf("digit 9 %.2f (%.2f, %.2f)  title %.2f (%.2f, %.2f)\n", d9 - d9_alone, d9, d9_alone, t - t_alone, t,
                    t_alone);
    }
}
