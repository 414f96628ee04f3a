#include "WindowPresenter.h"

#include <algorithm>

namespace {
struct Bitmap565Info
{
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

// The top `rows` rows of the picture, top first.
Bitmap565Info bitmapInfo(int width, int rows)
{
    Bitmap565Info info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -rows;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    return info;
}
} // namespace

// A window as large as the card's screen stands for the monitor the card drives: the picture
// fills it, as the card's resolution fills the monitor. A smaller window shows the top left of
// the picture pixel for pixel, as a card drawing into a window of the desktop.
void presentToWindow(HWND window, const std::uint16_t* pixels, int width, int height)
{
    RECT client = {};
    if (!window || !pixels || !GetClientRect(window, &client))
        return;
    const bool monitor = client.right >= width && client.bottom >= height;
    const int w = std::min<int>(width, client.right);
    const int h = std::min<int>(height, client.bottom);
    if (w <= 0 || h <= 0)
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    Bitmap565Info info = bitmapInfo(width, h);
    const auto* header = reinterpret_cast<BITMAPINFO*>(&info);
    if (monitor)
        StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, width, height, pixels, header,
                      DIB_RGB_COLORS, SRCCOPY);
    else
        SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, pixels, header, DIB_RGB_COLORS);
    ReleaseDC(window, dc);
}
