// Which way the picture reaches the screen: the GPU path only where the host
// really has one, the window surface everywhere else.
#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"
#include "frontends/window/present_choice.hpp"

namespace {

using window::PresentPath;
using window::PresentSetting;
using window::RendererProbe;

struct RasteriserCase {
    // The string that OpenGL reports for its renderer; it also labels the case.
    const char* gl_renderer;
    bool software;
};

void PrintTo(const RasteriserCase& c, std::ostream* os) { *os << c.gl_renderer; }

class Rasteriser : public ::testing::TestWithParam<RasteriserCase> {};

// The decision rests on the name alone, with no graphics context needed, so names from machines
// other than the one running the test can be tried.
TEST_P(Rasteriser, SoftwareOnesAreKnownByName) {
    EXPECT_EQ(window::is_software_rasteriser(GetParam().gl_renderer), GetParam().software) << GetParam().gl_renderer;
}

// "LLVMPIPE" checks that case is ignored. The Radeon name contains "LLVM 15.0.6" just as the
// llvmpipe one does but must count as hardware, so a search for "llvm" alone would be too wide.
INSTANTIATE_TEST_SUITE_P(
    Renderers, Rasteriser,
    ::testing::Values(RasteriserCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, RasteriserCase{"LLVMPIPE", true},
                      RasteriserCase{"softpipe", true}, RasteriserCase{"Mesa DRI swrast", true},
                      RasteriserCase{"SWR (LLVM 6.0.0, 256 bits)", true},
                      RasteriserCase{"Apple Software Renderer", true},
                      RasteriserCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      // Radeon drivers are built on LLVM too: only the software ones are llvm*pipe*.
                      RasteriserCase{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
                                     false},
                      RasteriserCase{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
                      RasteriserCase{"virgl (Mesa Intel(R) Xe Graphics)", false}),
    case_name::by(&RasteriserCase::gl_renderer));

struct AdapterCase {
    const char* adapter;
    // Says may, because the name can only rule a GPU out. An unfamiliar name, or an empty one,
    // leaves the possibility open.
    bool may_be_gpu;
};

void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.adapter; }

class Adapter : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(Adapter, StandInsAreKnownByName) {
    EXPECT_EQ(window::adapter_may_be_gpu(GetParam().adapter), GetParam().may_be_gpu) << GetParam().adapter;
}

// Named with numbered_by(), as the last adapter is an empty string and gives no test name of its
// own.
INSTANTIATE_TEST_SUITE_P(Adapters, Adapter,
                         ::testing::Values(AdapterCase{"Microsoft Basic Display Adapter", false},
                                           AdapterCase{"Microsoft Basic Render Driver", false},
                                           AdapterCase{"Wine Adapter", false},
                                           AdapterCase{"NVIDIA GeForce RTX 3060", true},
                                           AdapterCase{"Intel(R) UHD Graphics 620", true},
                                           AdapterCase{"AMD Radeon RX 580 Series", true}, AdapterCase{"", true}),
                         case_name::numbered_by(&AdapterCase::adapter));

struct ChoiceCase {
    const char* name;
    PresentSetting setting;
    // True when the window was taken over from elsewhere, such as a screensaver's, and not created
    // by the front end.
    bool adopted;
    RendererProbe probe;
    PresentPath path;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

// The setting comes first, then adoption, then the probe. The expected path is what should be used
// after a renderer was tried, whereas TryRenderer below covers the question asked before it.
TEST_P(Choice, GpuOnlyWhereItPays) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(window::choose_present_path(c.setting, c.adopted, c.probe), c.path);
}

// The first member says whether a renderer could be made, the second gives its OpenGL name. The
// name counts only when the first is true.
const RendererProbe no_renderer{false, ""};
const RendererProbe hardware{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
const RendererProbe software{true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
// Differs from no_renderer only in the flag. With auto it leads to the surface too, but with the
// gpu setting it is accepted, which the cases below keep apart.
const RendererProbe unnamed{true, ""};  // a renderer that is not an OpenGL one

// With auto, the GPU path needs three things together: an own window, a renderer, and a name that
// is known and not software. The gpu setting takes whatever renderer there is, even in an adopted
// window, and yields none when there is none, without falling back to the surface. The surface
// setting ignores the probe.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choice,
    ::testing::Values(
        ChoiceCase{"auto_hardware", PresentSetting::auto_, false, hardware, PresentPath::gpu},
        ChoiceCase{"auto_software_rasteriser", PresentSetting::auto_, false, software, PresentPath::surface},
        ChoiceCase{"auto_no_renderer", PresentSetting::auto_, false, no_renderer, PresentPath::surface},
        ChoiceCase{"auto_renderer_of_unknown_kind", PresentSetting::auto_, false, unnamed, PresentPath::surface},
        ChoiceCase{"auto_adopted_even_on_hardware", PresentSetting::auto_, true, hardware, PresentPath::surface},
        ChoiceCase{"gpu_on_software", PresentSetting::gpu, false, software, PresentPath::gpu},
        ChoiceCase{"gpu_on_unknown_kind", PresentSetting::gpu, false, unnamed, PresentPath::gpu},
        ChoiceCase{"gpu_adopted", PresentSetting::gpu, true, software, PresentPath::gpu},
        ChoiceCase{"gpu_without_renderer", PresentSetting::gpu, false, no_renderer, PresentPath::none},
        ChoiceCase{"surface_on_hardware", PresentSetting::surface, false, hardware, PresentPath::surface},
        ChoiceCase{"surface_without_renderer", PresentSetting::surface, false, no_renderer, PresentPath::surface}),
    case_name::by(&ChoiceCase::name));

struct TryCase {
    PresentSetting setting;
    bool adopted;
    // Known before any renderer exists, so it can spare the cost of making one.
    bool gpu_possible;
    bool tries;
};

// Puts all three inputs into the name, so distinct inputs cannot clash: auto, adopted and possible
// give "auto_adopted_gpu_possible". The expected answer is left out, so two cases with equal
// inputs would collide.
std::string try_name(const TryCase& c) {
    const char* setting = c.setting == PresentSetting::auto_ ? "auto"
                          : c.setting == PresentSetting::gpu ? "gpu"
                                                             : "surface";
    return std::string(setting) + (c.adopted ? "_adopted" : "_own_window") +
           (c.gpu_possible ? "_gpu_possible" : "_no_gpu");
}

void PrintTo(const TryCase& c, std::ostream* os) { *os << try_name(c); }

class TryRenderer : public ::testing::TestWithParam<TryCase> {};

// Trying costs start-up time and memory: only where the answer can be the GPU path.
TEST_P(TryRenderer, OnlyWhereTheAnswerCanBeGpu) {
    const TryCase& c = GetParam();
    // The setting is cast to int because a scoped enum has no stream output of its own.
    EXPECT_EQ(window::worth_trying_renderer(c.setting, c.adopted, c.gpu_possible), c.tries)
        << static_cast<int>(c.setting) << " adopted " << c.adopted << " gpu possible " << c.gpu_possible;
}

// Must agree with the choice table above. Auto in an adopted window ends at the surface even on
// hardware, so trying there is wasted; the gpu setting can end at the GPU path in either window,
// so it tries even when no GPU seems possible.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryRenderer,
    ::testing::Values(TryCase{PresentSetting::auto_, false, true, true},
                      TryCase{PresentSetting::auto_, false, false, false},  // Xvfb, VNC, ssh: surely software
                      TryCase{PresentSetting::auto_, true, true, false},    // the screensaver's window: surface
                      TryCase{PresentSetting::gpu, false, false, true},     // asked for: whatever it costs
                      TryCase{PresentSetting::gpu, true, false, true},
                      TryCase{PresentSetting::surface, false, true, false}),
    case_name::by(try_name));

}  // namespace
