// Terminal input as a terminal might send it, read by the host in pieces at odd
// moments. Invariants: no crash; every keystroke is one a PC keyboard gives; a
// tail never waits past the Esc wait and is taken whole when due; and the keys do
// not depend on how the bytes were split into reads, only on when a waiting tail
// was taken.
//
// Input: a plan length P, then P plan bytes, then the terminal's bytes. Each plan
// byte is one read: its low five bits are the read's length (0: nothing read),
// its top three bits the time that passes before it, when the host also takes a
// stale tail. The plan repeats until the bytes are used up; with no plan they are
// read in one go. A seed is thus a 0 byte followed by what the terminal sends.
// Then the bytes made the body of a reply must give no key at all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/key_decoder.hpp"
#include "fuzz_check.hpp"
#include "pc_keystrokes.hpp"
#include "platform/keyboard/key_input.hpp"

namespace {

using fuzz::require;
using terminal::KeyDecoder;
using KeyEvent = pc::KeyInput;

constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t wait = KeyDecoder::esc_wait_ns;
constexpr std::int64_t pauses[8] = {0, 1 * ms, 10 * ms, wait - 1, wait, wait + 1, 100 * ms, 1000 * ms};

// What the bytes mean read in one go, the tail taken after the wait.
std::vector<KeyEvent> read_whole(std::string_view bytes) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    d.feed(bytes, 0, out);
    d.flush_stale(wait, out);
    require(!d.flush_due(), "a tail taken after the wait leaves nothing waiting");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t plan_size = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* plan = data + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1 + plan_size), size - 1 - plan_size);

    KeyDecoder d;
    std::int64_t now = 0;
    std::vector<KeyEvent> out;
    std::vector<KeyEvent> expected;  // each stretch between taken tails, read whole
    std::string stretch;

    auto take_stale = [&] {
        const std::optional<std::int64_t> due = d.flush_due();
        const std::size_t before = out.size();
        d.flush_stale(now, out);
        if (due && now >= *due) {
            require(!d.flush_due(), "a stale tail is taken whole");
            const std::vector<KeyEvent> whole = read_whole(stretch);
            expected.insert(expected.end(), whole.begin(), whole.end());
            stretch.clear();
        } else {
            require(out.size() == before && d.flush_due() == due, "a tail is not taken before it is due");
        }
    };

    std::size_t pos = 0;
    std::size_t step = 0;
    bool read_this_round = false;
    while (pos < bytes.size()) {
        std::size_t len = bytes.size() - pos;
        if (plan_size > 0) {
            const std::uint8_t p = plan[step % plan_size];
            now += pauses[p >> 5];
            len = std::min<std::size_t>(p & 0x1F, len);
            if (step % plan_size == 0) read_this_round = false;
            if (len > 0) read_this_round = true;
            // A plan of empty reads only would never end.
            if (step % plan_size == plan_size - 1 && !read_this_round) len = bytes.size() - pos;
            ++step;
        }
        take_stale();
        const std::string_view piece = bytes.substr(pos, len);
        d.feed(piece, now, out);
        stretch.append(piece);
        pos += len;
        if (const auto due = d.flush_due()) require(*due <= now + wait, "a tail waits no longer than the Esc wait");
    }
    now += wait;
    take_stale();
    require(!d.flush_due(), "nothing waits once the Esc wait has passed after the last read");
    const std::vector<KeyEvent> rest = read_whole(stretch);
    expected.insert(expected.end(), rest.begin(), rest.end());

    for (const KeyEvent& e : out) {
        const auto stored = pc::keystroke_of(e);
        require(!stored || fuzz::is_pc_keystroke(*stored), "a key is a PC keystroke");
    }
    require(out == expected, "the keys do not depend on how the bytes were split into reads");

    // The same bytes as the body of a terminal's reply (a DCS string, a private CSI
    // sequence), however long, give no key, and the key after them comes through.
    std::string body;
    std::string params;
    for (const char c : bytes) {
        if (c != '\x1b' && c != '\x07') body += c;
        params += static_cast<char>(0x30 + (static_cast<unsigned char>(c) & 0x0F));
    }
    for (const std::string& reply :
         {"\x1bP>|" + body + "\x1b\\x", "\x1b[?" + params + "cx", "\x1b[?" + params + "Rx"}) {
        const std::vector<KeyEvent> keys = read_whole(reply);
        require(keys.size() == 1 && pc::keystroke_of(keys[0]) && pc::keystroke_of(keys[0])->ascii == 'x',
                "a reply gives no key, and the key after it comes through");
    }
    return 0;
}
