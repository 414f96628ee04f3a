/*
 * Creates child windows and ties them to their Control objects. The constructor scales layout
 * bounds to the screen, and attach stores the object pointer in the window's user data, which from
 * reads back so containers can route notifications. The other methods are thin wrappers over
 * window state.
 */
#include "Control.h"

#include "FormError.h"
#include "FormsLibrary.h"

#include <vector>

namespace {
constexpr const char* windowCreationFailed = "Error creating window";
} // namespace

RECT boundsOf(int left, int top, int width, int height)
{
    // For example left 10, top 5, width 30 and height 20 give the rectangle 10, 5, 40, 25.
    return {left, top, left + width, top + height};
}

Control::Control(HWND parent, const char* className, const char* text, DWORD style,
                 const RECT& bounds, DWORD extendedStyle)
{
    RECT onScreen = scaledToScreen(bounds);
    attach(CreateWindowExA(extendedStyle, className, text, style | WS_CHILD | WS_VISIBLE,
                           onScreen.left, onScreen.top, onScreen.right - onScreen.left,
                           onScreen.bottom - onScreen.top, parent, nullptr, forms().instance,
                           nullptr));
}

Control::~Control()
{
    // Clearing the user data stops from returning this object once it is gone, while the window
    // itself stays until it is destroyed.
    if (IsWindow(window))
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

void Control::attach(HWND created)
{
    if (!created)
        throw FormError(windowCreationFailed);
    window = created;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Every control gets the layer's shared font, without redrawing now.
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(forms().font), FALSE);
}

Control* Control::from(HWND window)
{
    return window ? reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

void Control::setVisible(bool visible)
{
    ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::visible() const
{
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::setEnabled(bool enabled)
{
    EnableWindow(window, enabled);
}

bool Control::enabled() const
{
    return IsWindowEnabled(window) != FALSE;
}

void Control::setText(const std::string& text)
{
    SetWindowTextA(window, text.c_str());
}

std::string Control::text() const
{
    // One more than the length leaves room for the terminating null.
    std::vector<char> buffer(GetWindowTextLengthA(window) + 1);
    GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

void Control::setBounds(const RECT& bounds)
{
    MoveWindow(window, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
}

RECT Control::clientRect() const
{
    RECT client = {};
    GetClientRect(window, &client);
    return client;
}
