#include "frontends/terminal/terminal_replies.hpp"

#include <algorithm>
#include <array>

namespace terminal {

namespace {

constexpr unsigned char bel = 0x07;
// No key's CSI sequence is this long: one that is, is some reply.
constexpr std::size_t longest_key = 32;
constexpr std::size_t longest_version = 64;

bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter_or_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x3F; }

// Up to 16 numbers separated by ';', each held below a million; missing ones are 0.
struct Numbers {
    std::array<int, 16> v{};
    int count = 0;
};

Numbers numbers(std::string_view s) {
    Numbers n;
    if (s.empty()) return n;
    n.count = 1;
    for (const char c : s) {
        if (c == ';') {
            if (n.count == static_cast<int>(n.v.size())) break;
            ++n.count;
        } else if (c >= '0' && c <= '9') {
            int& x = n.v[static_cast<std::size_t>(n.count - 1)];
            x = std::min(999'999, x * 10 + (c - '0'));
        }
    }
    return n;
}

void take_csi(char marker, std::string_view params, char final, TerminalReplies& r) {
    const Numbers n = numbers(params);
    if (marker == '?' && final == 'c') {
        r.attributes = true;
        for (int i = 0; i < n.count; ++i)
            if (n.v[static_cast<std::size_t>(i)] == 4) r.sixel = true;
    } else if (marker == '?' && final == 'S') {
        // Pi 2 (geometry), status 0 (success), width, height.
        if (n.count >= 4 && n.v[0] == 2 && n.v[1] == 0) {
            r.sixel_max_w = n.v[2];
            r.sixel_max_h = n.v[3];
        }
    } else if (marker == '?' && final == 'R') {
        // Row, column and (xterm) page; the cursor's place, not Shift+F3 (CSI 1;2R), by the '?'.
        if (n.count >= 2 && n.v[0] > 0 && n.v[1] > 0) {
            r.cursor_row = n.v[0];
            r.cursor_col = n.v[1];
        }
    } else if (marker == 0 && final == 't' && n.count >= 3) {
        if (n.v[0] == 4) {
            r.area_h = n.v[1];
            r.area_w = n.v[2];
        } else if (n.v[0] == 6) {
            r.cell_h = n.v[1];
            r.cell_w = n.v[2];
        }
    }
}

void take_string(char kind, std::string_view body, TerminalReplies& r) {
    if (kind == '_' && !body.empty() && body[0] == 'G') {
        const std::size_t semi = body.find(';');
        if (semi != std::string_view::npos && body.substr(semi + 1) == "OK") r.kitty = true;
    } else if (kind == 'P' && body.size() >= 2 && body[0] == '>' && body[1] == '|') {
        r.version.clear();
        for (const char c : body.substr(2, longest_version))
            if (c >= 0x20 && c < 0x7F) r.version += c;
    }
}

}  // namespace

std::optional<KeyReading> ReplyReader::read(std::string_view bytes, bool at_end) {
    if (bytes.empty()) return std::nullopt;
    if (dropping_ != Dropping::nothing) {
        const KeyReading r = drop(bytes, at_end);
        if (r.length > 0 || dropping_ != Dropping::nothing) return r;
        return read(bytes, at_end);  // the dropped reply ended right before these bytes
    }
    if (static_cast<unsigned char>(bytes[0]) != esc || bytes.size() < 2) return std::nullopt;
    const char second = bytes[1];
    if (second == '[') {
        // The Linux console's function keys are ESC [ [ letter.
        if (bytes.size() > 2 && bytes[2] == '[') return std::nullopt;
        return read_csi_reply(bytes, at_end);
    }
    if (second == 'P' || second == '_' || second == ']') {
        // Alone, it is Alt with that key.
        if (bytes.size() == 2) return at_end ? std::nullopt : std::optional(KeyReading::incomplete());
        return read_string(bytes, at_end);
    }
    return std::nullopt;
}

std::optional<KeyReading> ReplyReader::read_csi_reply(std::string_view bytes, bool at_end) {
    const std::size_t n = bytes.size();
    const unsigned char first = n > 2 ? static_cast<unsigned char>(bytes[2]) : 0;
    const bool marked = first == '?' || first == '>' || first == '=' || first == '<';
    std::size_t j = 2;
    while (j < n && j < max_reply && is_parameter_or_intermediate(static_cast<unsigned char>(bytes[j]))) ++j;
    if (j >= max_reply) {
        dropping_ = Dropping::csi;
        return KeyReading::skip(j);
    }
    if (j >= n) {
        if (!at_end) return KeyReading::incomplete();
        // Cut off: a private one is dropped, anything else may be Alt+[ and is the keys' to read.
        if (marked || n > longest_key) return KeyReading::skip(n);
        return std::nullopt;
    }
    const unsigned char last = static_cast<unsigned char>(bytes[j]);
    if (!is_final(last)) {
        if (marked || j > longest_key) return KeyReading::skip(j);
        return std::nullopt;
    }
    if (!marked && last != 't' && j < longest_key) return std::nullopt;
    const std::size_t from = marked ? 3 : 2;
    take_csi(marked ? static_cast<char>(first) : 0, bytes.substr(from, j - from), static_cast<char>(last), replies_);
    return KeyReading::skip(j + 1);
}

KeyReading ReplyReader::read_string(std::string_view bytes, bool at_end) {
    const std::size_t n = std::min(bytes.size(), max_reply);
    for (std::size_t k = 2; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(bytes[k]);
        if (b != bel && b != esc) continue;
        if (b == esc && k + 1 >= bytes.size()) {
            if (at_end) break;
            return KeyReading::incomplete();
        }
        const bool st = b == bel || bytes[k + 1] == '\\';
        take_string(bytes[1], bytes.substr(2, k - 2), replies_);
        // An ESC of anything else ends the string and starts the next item.
        return KeyReading::skip(st ? k + (b == esc ? 2 : 1) : k);
    }
    if (at_end) return KeyReading::skip(bytes.size());
    if (bytes.size() < max_reply) return KeyReading::incomplete();
    dropping_ = Dropping::string;
    // A last ESC may begin the terminator.
    const std::size_t keep = static_cast<unsigned char>(bytes[n - 1]) == esc ? 1 : 0;
    return KeyReading::skip(n - keep);
}

KeyReading ReplyReader::drop(std::string_view bytes, bool at_end) {
    const std::size_t n = bytes.size();
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(bytes[k]);
        if (dropping_ == Dropping::csi) {
            if (is_parameter_or_intermediate(b)) continue;
            dropping_ = Dropping::nothing;
            // A byte that belongs to no sequence ends it and is read as what it is.
            return KeyReading::skip(is_final(b) ? k + 1 : k);
        }
        if (b == bel) {
            dropping_ = Dropping::nothing;
            return KeyReading::skip(k + 1);
        }
        if (b != esc) continue;
        if (k + 1 >= n) {
            if (at_end) break;
            return k > 0 ? KeyReading::skip(k) : KeyReading::incomplete();
        }
        dropping_ = Dropping::nothing;
        return KeyReading::skip(bytes[k + 1] == '\\' ? k + 2 : k);
    }
    if (at_end) dropping_ = Dropping::nothing;
    return KeyReading::skip(n);
}

}  // namespace terminal
