#include "WindowPresenter.h"

#include <algorithm>

namespace {
struct Bitmap565Info
{
    BITMAPINFOHEADER header;
    DWORD masks[3];
};
} // namespace

void presentToWindow(HWND window, const std::uint16_t* pixels, int width, int height)
{
    RECT client = {};
    if (!window || !pixels || !GetClientRect(window, &client))
        return;
    const int w = std::min<int>(width, client.right);
    const int h = std::min<int>(height, client.bottom);
    if (w <= 0 || h <= 0)
        return;
    Bitmap565Info info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    // Only the rows shown: the source rectangle of a top-down picture then starts at its top.
    info.header.biHeight = -h;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, pixels, reinterpret_cast<BITMAPINFO*>(&info),
                      DIB_RGB_COLORS);
    ReleaseDC(window, dc);
}
