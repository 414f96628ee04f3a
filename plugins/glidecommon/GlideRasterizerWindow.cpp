/*
 * For cards that show frames only on the monitor, copies each finished frame into the window. The
 * front buffer is read into a buffer of 16-bit 5-6-5 pixels, then drawn through a
 * device-independent bitmap whose header and colour masks describe that layout. The read-back
 * buffer is allocated on the first copy, sized from the drawing size at that moment, and reused
 * after that.
 */
#include "GlideRasterizer.h"

#include <windows.h>

// Cards that draw only to the monitor: every finished frame is read back and copied into the
// saver's window.

namespace {
constexpr int deviceIndependentBitmaps = 0x200;
constexpr LONG pixelsPerMetre = 2834;

struct Bitmap565Info
{
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

Bitmap565Info bitmapInfo(int width, int height)
{
    Bitmap565Info info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    // A negative height makes the bitmap top-down, so row 0 of the buffer lands at the top of the
    // window.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.header.biXPelsPerMeter = pixelsPerMetre;
    info.header.biYPelsPerMeter = pixelsPerMetre;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    return info;
}
} // namespace

void GlideRasterizer::copyFrameToWindow()
{
    const int width = drawingWidth();
    const int height = drawingHeight();
    if (!window || width <= 0 || height <= 0)
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    if (GetDeviceCaps(dc, RASTERCAPS) & deviceIndependentBitmaps) {
        if (!readBackBuffer)
            readBackBuffer.reset(new std::uint16_t[static_cast<size_t>(width) * height]);
        if (readFrontBuffer(width, height, readBackBuffer.get())) {
            Bitmap565Info info = bitmapInfo(width, height);
            SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, readBackBuffer.get(),
                              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        }
    }
    ReleaseDC(window, dc);
}
