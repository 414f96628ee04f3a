/*
 * Fills a fresh image pixel by pixel from a flat list, turning each list index into a column and a
 * row.
 */
#include "TestImages.h"

Image imageOfPixels(int type, int width, int height, const std::vector<PixelChannels>& pixels)
{
    Image image;
    image.initImage(width, height, type);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Index i lands at x = i % width, y = i / width; with width 4, index 5 goes to (1, 1), and
        // pixels past the list's end are left as initImage made them.
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        image.setPixelChannel0(x, y, pixels[i][0]);
        if (type == ImageType8)
            continue;
        image.setPixelChannel1(x, y, pixels[i][1]);
        image.setPixelChannel2(x, y, pixels[i][2]);
        if (type == ImageType32)
            image.setPixelChannel3(x, y, pixels[i][3]);
    }
    return image;
}
