// Textures made from the saver's resources (slots 32 and 33). A missing or unusable resource
// makes no texture: the scene then draws with whatever the device has bound.
#include "BinaryResource.h"
#include "JpegDecoder.h"
#include "RasterizerBase.h"

#include <cstdint>
#include <cstdlib>

namespace {
// True when the data holds an image header and every pixel it announces.
bool headerFits(const unsigned char* data, int size)
{
    if (size < imageHeaderSize) {
        return false;
    }
    const int width = data[12] | (data[13] << 8);
    const int height = data[14] | (data[15] << 8);
    const int bytesPerPixel = data[16] / 8;
    const uint64_t needed = static_cast<uint64_t>(width) * height * bytesPerPixel;
    return needed <= static_cast<uint64_t>(size - imageHeaderSize);
}
} // namespace

void RasterizerBase::loadTextureResource(int resourceId, int mipMode, int wrapS, int wrapT,
                                         int magnification, int minification)
{
    int size = 0;
    const unsigned char* data = loadBinaryResource(resourceId, &size);
    if (!data || !headerFits(data, size)) {
        return;
    }
    Image image;
    if (image.imageFromHeader(data)) {
        createTexture(resourceId, mipMode, &image, wrapS, wrapT, magnification, minification);
    }
}

void RasterizerBase::loadJpegTextureResource(int resourceId, int mipMode, int wrapS, int wrapT,
                                             int magnification, int minification)
{
    int size = 0;
    const unsigned char* data = loadBinaryResource(resourceId, &size);
    unsigned char* decoded = data ? decodeJpegMemory(data, size) : nullptr;
    if (!decoded) {
        return;
    }
    Image image;
    if (image.imageFromHeader(decoded)) {
        createTexture(resourceId, mipMode, &image, wrapS, wrapT, magnification, minification);
    }
    std::free(decoded);
}
