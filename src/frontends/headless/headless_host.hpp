#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/key_script.hpp"
#include "platform/machine/machine.hpp"

namespace headless {

// Drives a machine with no window and no terminal: feeds scripted keys at their
// times and ends the run at the time limit. Never sleeps.
class HeadlessHost : public pc::Host {
public:
    HeadlessHost(std::int64_t until_ns, std::vector<frontends::ScriptedKey> keys);
    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;

private:
    void schedule(pc::Machine& m);
    std::int64_t until_ns_;
    std::vector<frontends::ScriptedKey> keys_;
    std::size_t next_ = 0;
};

}  // namespace headless
