#pragma once
// The title box's two credit lines, set after four blanks and padded to the box.
// Change them here: a name of up to 21 characters keeps the two blanks before the
// box's right border that most of its lines keep.

inline constexpr const char kCreditLine1[] = "The Facetraglass team";
inline constexpr const char kCreditLine2[] = "and contributors";
