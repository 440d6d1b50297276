#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace output {

// The temporary files not yet finished, where a signal handler (or Windows' console
// control handler, on a thread of its own) can read them while the program notes and
// forgets them: a slot is claimed (1) while its entry is filled in and holds one (2)
// until forgotten. What an entry holds to remove its file is each OS's own.
template <typename Entry>
class UnfinishedList {
public:
    // The slot `fill(entry)` filled in, or -1 when none is free.
    template <typename Fill>
    int note(Fill fill) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            int free_slot = 0;
            if (!slots_[i].state.compare_exchange_strong(free_slot, 1)) continue;
            fill(slots_[i].entry);
            slots_[i].state.store(2, std::memory_order_release);
            return static_cast<int>(i);
        }
        return -1;
    }

    void forget(int slot) {
        if (slot >= 0) slots_[static_cast<std::size_t>(slot)].state.store(0, std::memory_order_release);
    }

    // Safe in a signal handler where `visit` is.
    template <typename Visit>
    void each(Visit visit) const {
        for (const Slot& s : slots_)
            if (s.state.load(std::memory_order_acquire) == 2) visit(s.entry);
    }

private:
    struct Slot {
        std::atomic<int> state{0};
        Entry entry;
    };
    std::array<Slot, 16> slots_;
};

}  // namespace output
