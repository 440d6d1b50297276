#pragma once

namespace terminal {

// The decimal digits of v (0 or more) at p; the end of them. Escape sequences are
// full of numbers, and this is what the encoders spend least on.
inline char* put_decimal(char* p, int v) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n) *p++ = digits[--n];
    return p;
}

}  // namespace terminal
