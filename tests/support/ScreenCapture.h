#pragma once
#include <windows.h>

#include <vector>

// What the screen shows of an area, as a screenshot is: rows top first, three bytes a pixel,
// red first. One BitBlt: reading pixel by pixel takes seconds under Wine.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const
    {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
};

Screenshot captureScreenArea(int left, int top, int width, int height);
// The window's client area from its top-left corner.
Screenshot captureClientArea(HWND window, int width, int height);
// The whole window, frame included.
Screenshot captureWindow(HWND window);
