#pragma once
// The title box's two credit lines, set after four blanks and padded to the box.
// Change them here: a name of up to 21 characters keeps the two blanks before the
// box's right border that most of its lines keep.

inline constexpr const char CREDIT_LINE1[] = "The Facetraglass team";
inline constexpr const char CREDIT_LINE2[] = "and contributors";
