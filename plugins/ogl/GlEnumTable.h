#pragma once

// The one complete translation of the interface's constant numbering (1 to 580) into OpenGL
// enumerants. Numbers outside the table, and 527, 528 and 564, come back unchanged.
unsigned toGlEnum(int constant);

// Pixel layout of an image type: 0 RGB, 1 RGBA, 2 luminance; 0 for anything else.
unsigned glPixelFormatFor(int imageType);
