/*
 * Copies a screen area into a 32-bit top-down DIB section with one BitBlt, then repacks each pixel
 * from the DIB's blue-green-red-alpha order into the RGB bytes of a Screenshot. The client-area
 * and whole-window helpers only work out the area's screen rectangle.
 */
#include "ScreenCapture.h"

Screenshot captureScreenArea(int left, int top, int width, int height)
{
    Screenshot shot;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top first, matching Screenshot's layout.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // When the DIB cannot be made, the Screenshot comes back with zero size and no bytes.
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
        // Flushes GDI's batch so the blit has landed in the bits before they are read.
        GdiFlush();
        shot.width = width;
        shot.height = height;
        const auto* bgra = static_cast<const unsigned char*>(bits);
        shot.rgb.resize(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
            shot.rgb[i * 3 + 0] = bgra[i * 4 + 2];
            shot.rgb[i * 3 + 1] = bgra[i * 4 + 1];
            shot.rgb[i * 3 + 2] = bgra[i * 4 + 0];
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

Screenshot captureClientArea(HWND window, int width, int height)
{
    POINT origin = {0, 0};
    // Turns the client area's top-left corner into screen coordinates for the capture.
    ClientToScreen(window, &origin);
    return captureScreenArea(origin.x, origin.y, width, height);
}

Screenshot captureWindow(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return captureScreenArea(area.left, area.top, area.right - area.left, area.bottom - area.top);
}
