#pragma once
// The title box's two credit lines, set after four blanks and padded to the box.
// Change them here.

inline constexpr const char kCreditLine1[] = "Facetraglass developers";
inline constexpr const char kCreditLine2[] = "and contributors";
