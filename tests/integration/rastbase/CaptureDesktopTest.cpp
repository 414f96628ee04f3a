/*
 * Paints a small popup window in one known colour through its background erase, captures it with
 * Image::captureDesktop and checks the captured size, depth, level count and the byte order of its
 * corner pixels.
 */
#include "Image.h"
#include <gtest/gtest.h>

namespace {
constexpr const char* paintedClass = "MarvaneCaptureTarget";
constexpr COLORREF paintColour = RGB(200, 100, 30);

LRESULT CALLBACK paintedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning nonzero tells the system the background is erased, so the fill with paintColour is
    // what the window shows.
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(paintColour);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

TEST(CaptureDesktopTest, CapturesTheClientAreaBlueFirstWithOneLevel)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = paintedProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = paintedClass;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(paintedClass, "", WS_POPUP | WS_VISIBLE, 10, 10, 24, 16, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    // RDW_ERASENOW sends WM_ERASEBKGND before RedrawWindow returns, so the colour is on screen
    // before the capture.
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW);

    Image image;
    image.captureDesktop(window);
    DestroyWindow(window);

    EXPECT_EQ(image.width, 24);
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(image.bits, 32);
    EXPECT_EQ(image.levelCount, 1);
    int w = 0, h = 0;
    const unsigned char* pixels = image.imageLevel(0, &w, &h);
    ASSERT_NE(pixels, nullptr);
    // The four corners of the 24 by 16 picture: 0 and 23 begin and end the first row, 360 and 383
    // the last.
    for (int index : {0, 23, 24 * 15, 24 * 16 - 1}) {
        const unsigned char* pixel = pixels + 4 * index;
        // RGB(200, 100, 30) is stored blue first, as 30, 100, 200, followed by a zero fourth byte.
        EXPECT_EQ(pixel[0], 30) << index;
        EXPECT_EQ(pixel[1], 100) << index;
        EXPECT_EQ(pixel[2], 200) << index;
        EXPECT_EQ(pixel[3], 0) << index;
    }
}
