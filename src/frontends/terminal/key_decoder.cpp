#include "frontends/terminal/key_decoder.hpp"

#include "frontends/terminal/alt_prefix.hpp"
#include "frontends/terminal/byte_keys.hpp"
#include "frontends/terminal/csi_keys.hpp"
#include "frontends/terminal/linux_console_keys.hpp"
#include "frontends/terminal/ss3_keys.hpp"
#include "frontends/terminal/utf8_keys.hpp"

namespace terminal {

namespace {

// The grammar of the item at the start of `bytes`, by its first bytes.
KeyReading read_item(std::string_view bytes, bool at_end) {
    const unsigned char b = static_cast<unsigned char>(bytes[0]);
    if (b >= 0x80) return read_utf8_character(bytes, at_end);
    if (b != esc) return KeyReading::of(1, key_for_byte(b));
    const char second = bytes.size() > 1 ? bytes[1] : '\0';
    if (second == '[')
        return bytes.size() > 2 && bytes[2] == '[' ? read_linux_function_key(bytes, at_end) : read_csi(bytes, at_end);
    if (second == 'O') return read_ss3(bytes, at_end);
    return read_alt_prefix(bytes, at_end);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::int64_t now_ns, std::vector<pc::KeyInput>& out) {
    if (bytes.empty()) return;
    if (pending_.empty()) pending_since_ = now_ns;
    pending_.append(bytes);
    decode(false, out);
    // What is left is a sequence waiting for its end; its wait starts now that
    // its first bytes are here. A reply still coming waits from its latest bytes:
    // a terminal's answer is no key to take early.
    if (!pending_.empty() && (pending_.size() <= bytes.size() || reply_waiting_)) pending_since_ = now_ns;
}

void KeyDecoder::flush_stale(std::int64_t now_ns, std::vector<pc::KeyInput>& out) {
    if (pending_.empty() || now_ns - pending_since_ < esc_wait_ns) return;
    decode(true, out);
}

std::optional<std::int64_t> KeyDecoder::flush_due() const {
    if (pending_.empty()) return std::nullopt;
    return pending_since_ + esc_wait_ns;
}

void KeyDecoder::decode(bool at_end, std::vector<pc::KeyInput>& out) {
    const std::string_view all = pending_;
    std::size_t i = 0;
    reply_waiting_ = false;
    while (i < all.size()) {
        // The terminal's replies first: none of their bytes is a key.
        const std::optional<KeyReading> reply = replies_.read(all.substr(i), at_end);
        const KeyReading r = reply ? *reply : read_item(all.substr(i), at_end);
        if (r.length == 0) {  // incomplete: wait for the rest
            reply_waiting_ = reply.has_value();
            break;
        }
        if (r.key) out.push_back(*r.key);
        i += r.length;
    }
    pending_.erase(0, i);
}

}  // namespace terminal
