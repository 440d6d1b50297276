#pragma once
// The colour text screen as the title writes it: 25 rows of 80 cells, each a
// character byte followed by its attribute byte, laid over the memory at B800:0000.

struct CHTYPE {
    unsigned char data;
    unsigned char attr;
};

struct ScreenMap {
    CHTYPE ch[25][80];
};
static_assert(sizeof(ScreenMap) == 4000, "the map must cover the text memory byte for byte");

using SCREENTYPE = ScreenMap*;
