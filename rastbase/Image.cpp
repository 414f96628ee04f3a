/*
 * Holds a picture as a chain of mip levels. The chain is filled from a buffer of a fixed header
 * (kind, 16-bit little-endian width and height, bit depth, descriptor) followed by pixels, or
 * captured from a window. Level 0 is kept red first with the top row first. Further levels are
 * box-filtered from level 0 only when asked for, and highestBuiltLevel records how far the chain
 * is built. Reads go through imageLevel, which builds missing levels; writes fill a zeroed buffer
 * but build nothing. saveImage writes level 0 back in the header layout.
 */
#include "Image.h"
#include "File.h"
#include <algorithm>

namespace {
constexpr int headerKindOffset = 2;
constexpr int headerWidthOffset = 12;
constexpr int headerHeightOffset = 14;
constexpr int headerBitsOffset = 16;
constexpr int headerDescriptorOffset = 17;
constexpr unsigned char kindTrueColour = 2;
constexpr unsigned char kindGreyScale = 3;

struct TypeBits
{
    int type;
    int bits;
};

// Pixel types and bit counts map through this table; a value not in it passes through unchanged
// either way.
constexpr TypeBits typeBitsTable[] = {{ImageType24, 24}, {ImageType32, 32}, {ImageType8, 8}};

int readLittleEndian16(const unsigned char* bytes)
{
    // Low byte first: bytes 0x80 and 0x02 give 640.
    return bytes[0] | (bytes[1] << 8);
}

void writeLittleEndian16(unsigned char* bytes, int value)
{
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

bool isSupportedBits(int bits)
{
    return bits == 8 || bits == 24 || bits == 32;
}

// A side of 0 leaves the blocks of every mip level empty: such a picture has nothing to filter.
bool hasPixels(int width, int height)
{
    return width > 0 && height > 0;
}

// Counts levels down to 1 along the longer side: 256 × 64 gives 9 (256 down to 1).
int countLevels(int width, int height)
{
    int side = std::max(width, height);
    int count = 1;
    while (side > 1) {
        side /= 2;
        ++count;
    }
    return count;
}

// True-colour pixels are stored blue first in the header layout and red first in an Image.
void swapRedBlue(unsigned char* pixel, int bytesPerPixel)
{
    if (bytesPerPixel >= 3) {
        std::swap(pixel[0], pixel[2]);
    }
}
} // namespace

int bitsForType(int type)
{
    for (const TypeBits& entry : typeBitsTable) {
        if (entry.type == type) {
            return entry.bits;
        }
    }
    return type;
}

int typeForBits(int bits)
{
    for (const TypeBits& entry : typeBitsTable) {
        if (entry.bits == bits) {
            return entry.type;
        }
    }
    return bits;
}

bool Image::imageFromHeader(const unsigned char* header)
{
    // The buffer must hold the full header and width × height pixels after it.
    const int pixelBits = header[headerBitsOffset];
    const int pixelWidth = readLittleEndian16(header + headerWidthOffset);
    const int pixelHeight = readLittleEndian16(header + headerHeightOffset);
    if (!isSupportedBits(pixelBits) || !hasPixels(pixelWidth, pixelHeight)) {
        makeEmpty();
        return false;
    }
    startLevels(pixelWidth, pixelHeight, pixelBits);
    // Rows are flipped unless the descriptor byte equals imageTopFirst, so level 0 always starts
    // with the top row.
    copyPixelsFromHeader(header + imageHeaderSize, header[headerDescriptorOffset] != imageTopFirst);
    return true;
}

void Image::initImage(int pixelWidth, int pixelHeight, int pixelType)
{
    if (!hasPixels(pixelWidth, pixelHeight)) {
        makeEmpty();
        return;
    }
    startLevels(pixelWidth, pixelHeight, bitsForType(pixelType));
    copyPixelsFromHeader(nullptr, false);
}

void Image::captureDesktop(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // The capture keeps only level 0, and each pixel's fourth byte stays zero.
    startLevels(client.right - client.left, client.bottom - client.top, 32);
    levelCount = 1;
    levels.resize(1);
    copyPixelsFromHeader(nullptr, false);
    HDC dc = GetDC(window);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            unsigned char* pixel = pixelAt(0, x, y);
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    }
    ReleaseDC(window, dc);
}

void Image::freeImageLevels()
{
    levels.clear();
    levels.shrink_to_fit();
    // With -1, imageLevel and saveImage treat the image as having no pixels until the levels are
    // started again.
    highestBuiltLevel = -1;
}

void Image::copyPixelsFromHeader(const unsigned char* source, bool flip)
{
    // startLevels normally sizes the chain already; this resize only covers a chain that was
    // freed.
    if (levels.empty()) {
        levels.resize(levelCount);
    }
    std::vector<unsigned char>& level0 = levels[0];
    // Level 0 is zero-filled before the copy, which also makes the blank picture when there is no
    // source.
    level0.assign(static_cast<size_t>(width) * height * bytesPerPixel, 0);
    highestBuiltLevel = 0;
    if (!source) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    for (int y = 0; y < height; ++y) {
        const int sourceRow = flip ? height - 1 - y : y;
        unsigned char* row = level0.data() + y * rowBytes;
        std::copy_n(source + sourceRow * rowBytes, rowBytes, row);
        for (int x = 0; x < width; ++x) {
            // Eight-bit pixels are left alone; 24- and 32-bit pixels swap bytes 0 and 2.
            swapRedBlue(row + x * bytesPerPixel, bytesPerPixel);
        }
    }
}

unsigned char* Image::imageLevel(int level, int* levelWidthOut, int* levelHeightOut)
{
    // An out-of-range level, or an image with nothing built, gives null and leaves the size
    // outputs untouched.
    if (level < 0 || level >= static_cast<int>(levels.size()) || highestBuiltLevel < 0) {
        return nullptr;
    }
    *levelWidthOut = levelWidth(level);
    *levelHeightOut = levelHeight(level);
    // Levels are built in order up to the one asked for, so asking for level 3 first also builds
    // levels 1 and 2.
    for (int next = highestBuiltLevel + 1; next <= level; ++next) {
        buildMipLevel(next);
    }
    return levels[level].data();
}

void Image::buildMipLevel(int level)
{
    const int lw = levelWidth(level);
    const int lh = levelHeight(level);
    std::vector<unsigned char>& target = levels[level];
    target.resize(static_cast<size_t>(lw) * lh * bytesPerPixel);
    // Block sides are integer ratios to level 0. Example: a 640 × 480 picture at level 3 is 80 ×
    // 60, with 8 × 8 blocks.
    const int blockWidth = width / lw;
    const int blockHeight = height / lh;
    const int blockArea = blockWidth * blockHeight;
    // Each channel byte is the truncated mean of its block in level 0.
    int sums[4];
    for (int y = 0; y < lh; ++y) {
        for (int x = 0; x < lw; ++x) {
            std::fill(sums, sums + 4, 0);
            for (int by = 0; by < blockHeight; ++by) {
                for (int bx = 0; bx < blockWidth; ++bx) {
                    const unsigned char* source =
                        pixelAt(0, x * blockWidth + bx, y * blockHeight + by);
                    for (int k = 0; k < bytesPerPixel; ++k) {
                        sums[k] += source[k];
                    }
                }
            }
            unsigned char* pixel = &target[(static_cast<size_t>(y) * lw + x) * bytesPerPixel];
            for (int k = 0; k < bytesPerPixel; ++k) {
                // Example: a 2 × 2 block of 10, 11, 12 and 13 sums to 46 and is stored as 11.
                pixel[k] = static_cast<unsigned char>(sums[k] / blockArea);
            }
        }
    }
    highestBuiltLevel = level;
}

int Image::pixelChannel0(int level, int x, int y)
{
    return readChannel(level, x, y, 0);
}

int Image::pixelChannel1(int level, int x, int y)
{
    return readChannel(level, x, y, 1);
}

int Image::pixelChannel2(int level, int x, int y)
{
    return readChannel(level, x, y, 2);
}

int Image::pixelIntensity(int level, int x, int y)
{
    if (bits == 32) {
        // A 32-bit image takes its intensity from the fourth byte, and an 8-bit image from its
        // single byte.
        return readChannel(level, x, y, 3);
    }
    if (bits == 8) {
        return readChannel(level, x, y, 0);
    }
    // Weights are 39, 50 and 11 out of 100, with channel 0 red. All channels at 255 give 255.
    return (39 * readChannel(level, x, y, 0) + 50 * readChannel(level, x, y, 1) +
            11 * readChannel(level, x, y, 2)) /
           100;
}

void Image::setLevelChannel0(int level, int x, int y, int value)
{
    writeChannel(level, x, y, 0, value);
}

void Image::setLevelChannel1(int level, int x, int y, int value)
{
    writeChannel(level, x, y, 1, value);
}

void Image::setLevelChannel2(int level, int x, int y, int value)
{
    writeChannel(level, x, y, 2, value);
}

void Image::setLevelChannel3(int level, int x, int y, int value)
{
    // A 24-bit pixel has no fourth byte, so the write is dropped.
    if (bits != 24) {
        writeChannel(level, x, y, 3, value);
    }
}

void Image::setPixelChannel0(int x, int y, int value)
{
    setLevelChannel0(0, x, y, value);
}

void Image::setPixelChannel1(int x, int y, int value)
{
    setLevelChannel1(0, x, y, value);
}

void Image::setPixelChannel2(int x, int y, int value)
{
    setLevelChannel2(0, x, y, value);
}

void Image::setPixelChannel3(int x, int y, int value)
{
    setLevelChannel3(0, x, y, value);
}

bool Image::saveImage(const char* path)
{
    // Nothing is written for an image whose chain is freed or has no level built.
    if (levels.empty() || highestBuiltLevel < 0) {
        return false;
    }
    File file;
    if (!file.open(path, "w")) {
        return false;
    }
    unsigned char header[imageHeaderSize] = {};
    header[headerKindOffset] = bits == 8 ? kindGreyScale : kindTrueColour;
    writeLittleEndian16(header + headerWidthOffset, width);
    writeLittleEndian16(header + headerHeightOffset, height);
    header[headerBitsOffset] = static_cast<unsigned char>(bits);
    // The file always marks rows top first, matching level 0, so no rows are flipped on writing.
    header[headerDescriptorOffset] = imageTopFirst;
    bool written = file.write(header, imageHeaderSize) == imageHeaderSize;
    const int rowBytes = width * bytesPerPixel;
    std::vector<unsigned char> row(rowBytes);
    for (int y = 0; y < height && written; ++y) {
        std::copy_n(pixelAt(0, 0, y), rowBytes, row.begin());
        for (int x = 0; x < width; ++x) {
            swapRedBlue(&row[x * bytesPerPixel], bytesPerPixel);
        }
        written = file.write(row.data(), rowBytes) == rowBytes;
    }
    // The close runs even after a failed write, and both must succeed.
    return file.close() && written;
}

void Image::startLevels(int pixelWidth, int pixelHeight, int pixelBits)
{
    width = pixelWidth;
    height = pixelHeight;
    bits = pixelBits;
    type = typeForBits(pixelBits);
    bytesPerPixel = pixelBits / 8;
    levelCount = countLevels(pixelWidth, pixelHeight);
    // Every level starts empty; its buffer is made later by the copy, the builder or a write.
    levels.assign(levelCount, {});
    highestBuiltLevel = -1;
}

void Image::makeEmpty()
{
    startLevels(0, 0, 24);
}

// A side never drops below one pixel, so a picture that is not square still has a full chain.
int Image::levelWidth(int level) const
{
    // Example: a 640 × 1 picture at level 3 is 80 × 1.
    return level == 0 ? width : std::max(width >> level, 1);
}

int Image::levelHeight(int level) const
{
    return level == 0 ? height : std::max(height >> level, 1);
}

unsigned char* Image::pixelAt(int level, int x, int y)
{
    const size_t index = static_cast<size_t>(y) * levelWidth(level) + x;
    return &levels[level][index * bytesPerPixel];
}

int Image::readChannel(int level, int x, int y, int channel)
{
    int unusedWidth = 0;
    int unusedHeight = 0;
    if (!imageLevel(level, &unusedWidth, &unusedHeight)) {
        return 0;
    }
    // Reading may build the level first. An 8-bit image answers every channel from its one byte.
    return pixelAt(level, x, y)[bytesPerPixel == 1 ? 0 : channel];
}

void Image::writeChannel(int level, int x, int y, int channel, int value)
{
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        return;
    }
    // Writes build nothing; a level never built gets a zeroed buffer to paint into.
    std::vector<unsigned char>& target = levels[level];
    if (target.empty()) {
        target.assign(static_cast<size_t>(levelWidth(level)) * levelHeight(level) * bytesPerPixel,
                      0);
    }
    pixelAt(level, x, y)[bytesPerPixel == 1 ? 0 : channel] = static_cast<unsigned char>(value);
}
