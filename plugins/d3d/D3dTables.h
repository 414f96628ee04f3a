#pragma once
#include "D3dx.h"

// The fixed mappings of the Direct3D plug-in from the drawing interface's numbers and colours
// to Direct3D's, kept as data.

// r, g, b, a in 0..1 to A8R8G8B8; each component is truncated to 0..255 after scaling.
D3DCOLOR packColour(float r, float g, float b, float a);

D3DBLEND blendFor(int factor);
D3DPRIMITIVETYPE primitiveTypeFor(int kind);

// The filter codes a texture entry keeps.
D3DTEXTUREMAGFILTER magnificationFor(int magnification);
D3DTEXTUREMIPFILTER mipFilterFor(int mipMode);

// A device maximum below 32 is not believed.
int usableTextureSize(DWORD maxTextureWidth);

// The staging format of an image type, and the texture formats tried for it, best first.
D3DX_SURFACEFORMAT stagingFormatFor(int imageType);
struct FormatCandidates
{
    const D3DX_SURFACEFORMAT* formats;
    int count;
};
FormatCandidates textureFormatsFor(int imageType);
