#pragma once
#include "Canvas.h"

// A glow picture: brightness as a function of the offset from the centre, (dx, dy) in units
// of half the picture's width. Every shape is symmetric under mirroring and transposing,
// since the billboards flip the texture both ways.
struct GlowRecipe
{
    int id;
    int channels;
    void (*shade)(float dx, float dy, float* rgb);
};

// 256 × 256, black from 0.9 of the half-width outwards: blending adds the sprites, so their
// edge must vanish.
Canvas paintGlow(const GlowRecipe& recipe);

extern const GlowRecipe kGlowRecipes[6];
