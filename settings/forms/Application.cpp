#include "Application.h"

#include "Form.h"
#include "FormError.h"
#include "FormsLibrary.h"

namespace {
constexpr const char* applicationClass = "TApplication";
constexpr const char* windowCreationFailed = "Error creating window";
} // namespace

Application::Application()
    : window(CreateWindowExA(0, applicationClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             forms().instance, nullptr))
{
    if (!window)
        throw FormError(windowCreationFailed);
}

Application::~Application()
{
    DestroyWindow(window);
}

void Application::setTitle(const char* title)
{
    SetWindowTextA(window, title);
}

void Application::setIcon(HICON icon)
{
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void Application::run(Form& mainForm)
{
    mainForm.mainForm = true;
    ShowWindow(mainForm.handle(), SW_SHOW);
    UpdateWindow(mainForm.handle());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsWindow(mainForm.handle()) && IsDialogMessageA(mainForm.handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
