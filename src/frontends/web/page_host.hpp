#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/key_script.hpp"
#include "frontends/common/paced_host.hpp"
#include "frontends/web/page_io.hpp"
#include "platform/machine/host.hpp"

namespace web {

// The page's host: the paced host shown through the page, with what the address
// adds for tests and shared links: keys typed at given emulated moments and an
// emulated moment where the run stops with the picture of that moment.
class PageHost final : public pc::Host {
public:
    // The longest the page sleeps while the program waits for a key with nothing
    // on the screen that could change.
    static constexpr std::int64_t idle_sleep_ns = 1'000'000'000;

    PageHost(PageIo& io, std::vector<frontends::ScriptedKey> script = {}, std::optional<std::int64_t> until_ns = {},
             frontends::PacedHost::WallClock clock = frontends::monotonic_ns);

    bool follows_wall_clock() const override { return paced_.follows_wall_clock(); }
    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    void on_end(pc::Machine& m, const pc::RunResult& result) override;

private:
    // The paced host's deadline, kept, and the machine's set to the earlier of it
    // and the script's next moment.
    void schedule(pc::Machine& m);
    // The machine's deadline brought forward to the script's next moment or the
    // stop, where either comes first.
    void schedule_script(pc::Machine& m);
    void act_on_script(pc::Machine& m);

    PageIo& io_;
    frontends::PacedHost paced_;
    std::vector<frontends::ScriptedKey> script_;
    std::size_t next_scripted_ = 0;
    std::optional<std::int64_t> until_ns_;
    std::int64_t paced_deadline_ = 0;
};

}  // namespace web
