#pragma once
#include "Canvas.h"

#include <string>

// The credits picture (108): two centred lines of white text in rows 0-63, black below.
Canvas paintCredits(const std::string& fontDir);

// A title picture: glowing lettering on black, 512 × 512. verticalScale < 1 squeezes the
// lettering for a picture that is shown stretched by its inverse.
struct TitleStyle
{
    const char* text;
    float glow[3];
    float verticalScale;
};
Canvas paintTitle(const std::string& fontDir, const TitleStyle& style);
