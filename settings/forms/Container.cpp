/*
 * Routes messages for the layer's container windows. procedure finds the Container stored in the
 * window's user data and calls its virtual handleMessage, falling back to DefWindowProcA when that
 * leaves the message unhandled. handleMessage first hands command, scroll and notify messages to
 * the child Control that sent them, then resizes children marked alignClient, paints through the
 * virtual paint and colours static and button children.
 */
#include "Container.h"

#include "Label.h"

namespace {
bool handOnToControl(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Only senders that carry a Control in their user data are served; for others the message
        // goes on to default handling.
        if (Control* control = Control::from(reinterpret_cast<HWND>(lParam))) {
            control->command(HIWORD(wParam));
            return true;
        }
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (Control* control = Control::from(reinterpret_cast<HWND>(lParam))) {
            control->scrolled();
            return true;
        }
        return false;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // WM_NOTIFY names its sender in the header rather than in lParam.
        if (Control* control = Control::from(header->hwndFrom)) {
            control->notified(*header);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

LRESULT colourLabel(HDC context, HWND child)
{
    // dynamic_cast leaves label null for controls that are not labels, which still get the button
    // face background.
    auto* label = dynamic_cast<Label*>(Control::from(child));
    if (label && label->hasColour)
        SetTextColor(context, label->colour);
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}
} // namespace

Container::Container(HWND parent, const char* className, const char* text, const RECT& bounds,
                     DWORD style)
    : Control(parent, className, text, style | WS_CLIPSIBLINGS, bounds, WS_EX_CONTROLPARENT)
{
}

LRESULT CALLBACK Container::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until attach stores the object, so messages sent during creation go straight to
    // DefWindowProcA.
    auto* container = dynamic_cast<Container*>(Control::from(window));
    if (container) {
        bool handled = false;
        LRESULT result = container->handleMessage(message, wParam, lParam, handled);
        if (handled)
            return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Container::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (handOnToControl(message, wParam, lParam)) {
        handled = true;
        return 0;
    }
    switch (message) {
    case WM_SIZE:
        // handled stays false, so the default procedure also sees WM_SIZE.
        alignChildren();
        return 0;
    case WM_PAINT:
        handled = true;
        return paintMessage();
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        handled = true;
        return colourLabel(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
        return 0;
    }
}

void Container::alignChildren()
{
    RECT client = clientRect();
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Control* control = Control::from(child);
        if (control && control->alignClient)
            control->setBounds(client);
    }
}

LRESULT Container::paintMessage()
{
    PAINTSTRUCT ps;
    HDC context = BeginPaint(window, &ps);
    paint(context);
    EndPaint(window, &ps);
    return 0;
}
