#include "pattern/busy_wait.hpp"

#include <cstdint>

namespace {

// Eight passes side by side: each lane forms its own pass's 16-bit product (as
// unsigned lanes, which wrap as the period product does), and each pair of them
// is sign-extended into a 32-bit sum, so that a pass costs the host a fraction
// of a cycle. A sum stays below 2^31 for any dely.
using Products = std::uint16_t __attribute__((vector_size(16)));
using Sums = std::int32_t __attribute__((vector_size(16)));
constexpr int LANES = 8;

}  // namespace

// Pass i adds the product i * dely, formed in 16 bits, and takes dely away
// again; nothing reads the sum, which reaches dummy once at the end.
void BusyWait(ProgramState& st) {
    if (st.dely == 0) return;
    const std::int16_t d = st.dely;
    std::uint32_t sum = static_cast<std::uint32_t>(st.dummy);
    int i = 1;
    Products pass = {1, 2, 3, 4, 5, 6, 7, 8};
    const Products by = Products{} + static_cast<std::uint16_t>(d);
    Sums wide = {};
    for (; i + LANES <= d; i += LANES) {
        const Sums pairs = reinterpret_cast<Sums>(pass * by);
        wide += ((pairs << 16) >> 16) + (pairs >> 16);
        pass += LANES;
    }
    for (int k = 0; k < LANES / 2; ++k) sum += static_cast<std::uint32_t>(wide[k]);
    for (; i < d; ++i) sum += static_cast<std::uint32_t>(static_cast<std::int16_t>(i * d));
    if (d > 1) {
        sum -= static_cast<std::uint32_t>(d - 1) * static_cast<std::uint32_t>(static_cast<std::int32_t>(d));
        pc::cpu_passes(d - 1);
    }
    st.i = d > 1 ? d : 1;
    st.dummy = static_cast<std::int32_t>(sum);
}
