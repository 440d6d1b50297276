#pragma once
// Everything the program keeps for its whole run, with the period types: int is
// 16 bits, long 32, unsigned 16.
#include <cstdint>

#include "platform/library/services.hpp"
#include "state/screen_map.hpp"

struct ProgramState {
    // Options and speed, from the command line.
    std::int16_t bc = 1;        // first colour register a pattern randomises
    std::int16_t dely = 0;      // busy-wait passes per step, plus one
    std::int16_t skipopen = 0;  // nonzero: no title screen

    // Drawing geometry.
    std::int16_t CX = 320;
    std::int16_t CY = 240;
    std::int16_t M = 240;
    std::int16_t wid = 4;
    std::int16_t hgt = 3;

    // Pattern state.
    std::int16_t X1 = 0, Y1 = 0;
    std::int16_t X2 = 0, Y2 = 0;
    std::int16_t XV1 = 0, YV1 = 0, XV2 = 0, YV2 = 0;
    std::int16_t HC = 0;
    std::int16_t XA = 0, YA = 0, XB = 0, YB = 0;
    std::int16_t Red[16] = {};
    std::int16_t Green[16] = {};
    std::int16_t Blue[16] = {};
    // Never read: volatile so that the busy-wait's sums are really formed.
    volatile std::int32_t dummy = 0;
    std::int16_t i = 0;

    // Command keys.
    std::int16_t chr = 0;
    std::int16_t bcolor = 0;
    std::int16_t linth = 1;
    std::int16_t linpat = 0;

    // Help window layout.
    std::int16_t maxX = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint16_t size = 0;
    unsigned char* gbuffer = nullptr;
    std::int16_t rect[10] = {};
    std::int16_t t_center = 0;
    std::int16_t old_col = 0;

    // Text screen and clock.
    SCREENTYPE scr = nullptr;
    std::int16_t arow = 0;
    std::int16_t acol = 0;
    pc::REGS cpu = {};
    std::int32_t ticks = 0;
};
