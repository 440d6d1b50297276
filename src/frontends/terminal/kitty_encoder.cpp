/*
 * Writes colour numbers as a kitty image: each pixel is looked up in the colour table, the bytes
 * are deflated, turned into base64 and cut into escape codes. The two buffers are members only to
 * keep their storage; no picture is remembered between calls. What was shown before comes from the
 * caller as `skip`, and nothing reaches `out` until packing has succeeded.
 */
#include "frontends/terminal/kitty_encoder.hpp"

#include <zlib.h>

#include <algorithm>

namespace terminal {

namespace {

constexpr std::size_t chunk = 4096;  // base64 bytes an escape code carries at most

}  // namespace

void append_base64(std::string& out, const std::uint8_t* data, std::size_t n) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2];
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    if (i < n) {
        // One or two bytes are left, padded with zero bits and '=': the single byte 0x4D gives
        // digits 19 and 16, so "TQ==".
        const std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16 | (i + 1 < n ? data[i + 1] << 8 : 0);
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += i + 1 < n ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
}

void KittyEncoder::encode(const IndexedArea& area, const ColourTable& colours, const std::uint8_t* skip,
                          const KittyPlacement& where, std::string& out) {
    const int w = area.width, h = area.height;
    if (w <= 0 || h <= 0) return;
    const int channels = skip ? 4 : 3;
    raw_.resize(static_cast<std::size_t>(w) * h * channels);
    std::uint8_t* p = raw_.data();
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.stride;
        const std::uint8_t* old = skip ? skip + static_cast<std::ptrdiff_t>(y) * area.stride : nullptr;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t rgb = colours[row[x] & 15];
            // Compared by number, not by RGB, so the picture in `skip` must have been shown in
            // these same colours; a changed colour alone would stay see-through.
            const bool see_through = old && old[x] == row[x];
            *p++ = see_through ? 0 : static_cast<std::uint8_t>(rgb >> 16);
            *p++ = see_through ? 0 : static_cast<std::uint8_t>(rgb >> 8);
            *p++ = see_through ? 0 : static_cast<std::uint8_t>(rgb);
            if (skip) *p++ = see_through ? 0 : 255;
            any = any || !see_through;
        }
    }
    if (!any) return;
    uLongf packed_size = compressBound(static_cast<uLong>(raw_.size()));
    packed_.resize(packed_size);
    // On success packed_size shrinks from the bound to the real length, and only that much of
    // packed_ counts.
    if (compress2(packed_.data(), &packed_size, raw_.data(), static_cast<uLong>(raw_.size()), 1) != Z_OK) return;
    std::string payload;
    append_base64(payload, packed_.data(), packed_size);
    out += "\x1b_Ga=T,q=2,C=1,o=z,f=";
    out += std::to_string(channels * 8);
    out += ",s=" + std::to_string(w) + ",v=" + std::to_string(h) + ",i=" + std::to_string(where.id);
    if (where.z) out += ",z=" + std::to_string(where.z);
    if (where.offset_x) out += ",X=" + std::to_string(where.offset_x);
    if (where.offset_y) out += ",Y=" + std::to_string(where.offset_y);
    for (std::size_t at = 0; at < payload.size() || at == 0; at += chunk) {
        if (at > 0) out += "\x1b_G";
        const bool more = at + chunk < payload.size();
        // The first code continues a list of keys and needs the comma; later ones carry only m.
        // 5000 bytes go as 4096 with m=1, then 904 with m=0.
        out += more ? (at > 0 ? "m=1;" : ",m=1;") : (at > 0 ? "m=0;" : ";");
        out.append(payload, at, std::min(chunk, payload.size() - at));
        out += "\x1b\\";
        if (payload.empty()) break;
    }
}

}  // namespace terminal
