#pragma once
#include "D3dx.h"

class Image;

// Builds one texture from an image: picks the largest level the device takes, writes it into a
// system-memory staging surface and lets the utility library convert it into a texture.
class TextureBuilder
{
  public:
    TextureBuilder(Image* image, int maxTextureSize);
    ~TextureBuilder();
    TextureBuilder(const TextureBuilder&) = delete;
    TextureBuilder& operator=(const TextureBuilder&) = delete;

    int level() const { return chosenLevel; }
    int width() const { return levelWidth; }
    int height() const { return levelHeight; }

    // Without a staging surface the later load fails, and reports why.
    void stage(IDirectDraw7* directDraw);
    // The first texture format of the image's list that the device takes, loaded from the
    // staging surface. Every utility call's result is recorded for the fatal report.
    HRESULT build(IDirect3DDevice7* device, int mipMode, IDirectDrawSurface7** texture);

  private:
    void fillStaging();
    HRESULT createTexture(IDirect3DDevice7* device, int mipMode, IDirectDrawSurface7** texture);

    Image* image;
    int chosenLevel = 0;
    int levelWidth = 0;
    int levelHeight = 0;
    IDirectDrawSurface7* staging = nullptr;
};
