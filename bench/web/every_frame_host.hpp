#pragma once
// The host of the page's picture benchmarks: the machine runs the program as
// fast as it can, and at every frame the page's picture is brought up to date,
// or not, to time the program alone.
#include <cstdint>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "frontends/web/page_picture.hpp"
#include "platform/machine/host.hpp"
#include "platform/machine/machine.hpp"

namespace page_bench {

class EveryFrame : public pc::Host {
public:
    EveryFrame(std::int64_t until_ns, bool picture) : until_ns_(until_ns), picture_on_(picture) {}
    void on_start(pc::Machine& m) override { m.set_deadline(m.frame_period_ns()); }
    void on_deadline(pc::Machine& m) override {
        const std::int64_t period = m.frame_period_ns();
        if (picture_on_) {
            for (const picture::Rect& r : picture_.update(m, static_cast<std::uint64_t>(m.now() / period))) {
                ++rects;
                pixels += static_cast<double>(r.w) * r.h;
            }
            ++frames;
        }
        if (m.now() >= until_ns_) m.stop(pc::EndReason::time_limit, 0);
        m.set_deadline((m.now() / period + 1) * period);
    }
    void on_idle(pc::Machine& m) override { m.advance_to(m.deadline()); }

    double rects = 0, pixels = 0, frames = 0;

private:
    std::int64_t until_ns_;
    bool picture_on_;
    web::PagePicture picture_;
};

// The first `seconds` emulated seconds of the program run with `args`, the
// picture kept or not; the host, for its counts.
inline void run(EveryFrame& host, std::vector<std::string> args) {
    pc::Settings settings;
    settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    pc::Machine m(settings);
    m.set_host(&host);
    std::vector<std::string> words{"facetraglass"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    m.run([&] { facetraglass_main(static_cast<int>(words.size()), argv.data()); }, nullptr);
    m.set_host(nullptr);
}

}  // namespace page_bench
