#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/terminal_replies.hpp"
#include "platform/keyboard/key_input.hpp"

namespace terminal {

// Turns terminal input bytes into keys for the emulated keyboard. Each item is
// read by its own grammar (plain bytes, UTF-8, xterm's CSI and SS3 sequences, the
// Linux console's function keys, Alt as an ESC prefix), after the terminal's
// replies are taken out; an item cut short by the
// end of a read waits for the rest. An ESC that no more bytes follow is the Esc
// key once `esc_wait_ns` has passed.
class KeyDecoder {
public:
    static constexpr std::int64_t esc_wait_ns = 25'000'000;

    // Bytes read at `now_ns`; the keys of every complete item are appended to `out`.
    void feed(std::string_view bytes, std::int64_t now_ns, std::vector<pc::KeyInput>& out);
    // A tail that has waited esc_wait_ns by `now_ns` is taken as it is.
    void flush_stale(std::int64_t now_ns, std::vector<pc::KeyInput>& out);
    // When the waiting tail must be taken, if any.
    std::optional<std::int64_t> flush_due() const;
    // What the terminal's replies among the bytes said.
    const TerminalReplies& replies() const { return replies_.replies(); }
    // Before asking again, of another terminal: what the first one said no longer counts.
    void forget_replies() { replies_.forget(); }

private:
    void decode(bool at_end, std::vector<pc::KeyInput>& out);
    ReplyReader replies_;
    std::string pending_;
    std::int64_t pending_since_ = 0;
    bool reply_waiting_ = false;  // what waits is the start of a reply
};

}  // namespace terminal
