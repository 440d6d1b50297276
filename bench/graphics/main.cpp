// bench_graphics: checks once that our pictures equal SDL's, then times both.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

namespace gfx_bench {
bool lines_match_sdl();
bool palette_matches_sdl();
}  // namespace gfx_bench

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // surfaces and the software renderer need no window
    const bool same = gfx_bench::lines_match_sdl() & gfx_bench::palette_matches_sdl();
    if (!same) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
