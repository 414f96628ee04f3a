/*
 * A screen mode: pixel width, height and colour bits.
 */
#pragma once

struct DisplayMode
{
    int width;
    int height;
    int bits;
};
