/*
 * Runs a busy loop in which every pending message is dispatched before each frame is drawn, and a
 * handler's failure is rethrown after each step.
 */
#include "MessageLoop.h"

#include "AppWindow.h"

int runMessageLoop(AppWindow& window)
{
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return 0;
            TranslateMessage(&message);
            DispatchMessageA(&message);
            Window::rethrowHandlerFailure();
        }
        window.drawNextFrame();
        Window::rethrowHandlerFailure();
    }
}
