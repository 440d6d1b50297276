/*
 * Cuts a long delay into full pieces and a remainder.
 */
#include "output/frame_timing.hpp"

namespace output {

std::vector<std::int64_t> delay_pieces(std::int64_t ticks, std::int64_t max_piece) {
    std::vector<std::int64_t> pieces;
    // 25 ticks at max_piece 10 give 10, 10, 5.
    do {
        const std::int64_t piece = ticks < max_piece ? ticks : max_piece;
        pieces.push_back(piece);
        ticks -= piece;
    } while (ticks > 0);
    return pieces;
}

}  // namespace output
