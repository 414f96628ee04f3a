#pragma once
#include <vector>
#include <windows.h>

enum ImageType : int
{
    ImageType24 = 0,
    ImageType32 = 1,
    ImageType8 = 2,
};

int bitsForType(int type);
int typeForBits(int bits);

// The 18-byte Targa-style header in front of decoded pixels.
constexpr int imageHeaderSize = 18;
// Descriptor value marking pixels stored top row first; any other value means bottom row first.
constexpr unsigned char imageTopFirst = 255;

// A picture with its mip levels. Level i is (width >> i) x (height >> i) pixels (a side never
// below 1), built on demand by box filtering level 0. Channel bytes: 0 red, 1 green, 2 blue,
// 3 alpha (32 bits); an 8-bit pixel's one byte is every channel.
class Image
{
  public:
    // Reads size and bits from the header and copies the pixels after it; false (and an empty
    // image) for bits other than 8, 24 and 32 and for a side of 0.
    bool imageFromHeader(const unsigned char* header);
    // A side of 0 or less gives the empty image.
    void initImage(int width, int height, int type);
    // 32 bits, blue first, one level: the client area of the window.
    void captureDesktop(HWND window);
    void freeImageLevels();
    // Without a source level 0 is zero-filled.
    void copyPixelsFromHeader(const unsigned char* source, bool flip);

    // Pixels of level i (null outside the chain); builds the levels up to i first.
    unsigned char* imageLevel(int level, int* levelWidth, int* levelHeight);
    void buildMipLevel(int level);

    int pixelChannel0(int level, int x, int y);
    int pixelChannel1(int level, int x, int y);
    int pixelChannel2(int level, int x, int y);
    int pixelIntensity(int level, int x, int y);

    void setLevelChannel0(int level, int x, int y, int value);
    void setLevelChannel1(int level, int x, int y, int value);
    void setLevelChannel2(int level, int x, int y, int value);
    void setLevelChannel3(int level, int x, int y, int value);
    void setPixelChannel0(int x, int y, int value);
    void setPixelChannel1(int x, int y, int value);
    void setPixelChannel2(int x, int y, int value);
    void setPixelChannel3(int x, int y, int value);

    // A Targa file that imageFromHeader reads back as the same picture; false when the file
    // cannot be written.
    bool saveImage(const char* path);

    int type = ImageType24;
    int width = 0;
    int height = 0;
    int bits = 24;
    int levelCount = 0;
    // One buffer per level; an empty one is not built yet.
    std::vector<std::vector<unsigned char>> levels;
    int highestBuiltLevel = -1;
    int bytesPerPixel = 3;

  private:
    // No pixels and no level: imageLevel gives null.
    void makeEmpty();
    void startLevels(int pixelWidth, int pixelHeight, int pixelBits);
    int levelWidth(int level) const;
    int levelHeight(int level) const;
    unsigned char* pixelAt(int level, int x, int y);
    int readChannel(int level, int x, int y, int channel);
    void writeChannel(int level, int x, int y, int channel, int value);
};
