#include "MessageLoop.h"

#include "Window.h"

int runMessageLoop(Window& window)
{
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return 0;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        InvalidateRect(window.handle(), nullptr, FALSE);
        UpdateWindow(window.handle());
    }
}
