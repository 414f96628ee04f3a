/*
 * Creates and drives the zero-sized application window that owns the forms. The constructor makes
 * the window and stores the object in the window's user data, so the static procedure can route
 * messages back to it. run shows the window and the main form, then pumps messages, giving dialog
 * keys to the form first. Close, restore and activation reaching the application window are passed
 * on to the main form, which is kept only as a handle and so is checked before each use.
 */
#include "Application.h"

#include "Form.h"
#include "FormError.h"
#include "FormsLibrary.h"

namespace {
constexpr const char* applicationClass = "TApplication";
constexpr const char* windowCreationFailed = "Error creating window";
// A caption and minimise box give the task bar's button its title and its minimise and restore.
constexpr DWORD applicationStyle =
    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
// Asked of itself once activation has settled, so the main form takes it over.
constexpr UINT activateMainFormMessage = WM_APP;
} // namespace

// Placed at the screen's centre with zero width and height, so nothing of it shows; the
// constructor throws FormError when the window cannot be made.
Application::Application()
    : window(CreateWindowExA(0, applicationClass, "", applicationStyle,
                             GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                             0, 0, nullptr, nullptr, forms().instance, nullptr))
{
    if (!window)
        throw FormError(windowCreationFailed);
    // Until this runs, procedure finds no object and falls back to DefWindowProcA, which covers
    // the messages sent during creation.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Application::~Application()
{
    // Cleared before destroying, so the messages that destruction sends no longer reach this
    // object.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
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

void Application::showMainForm(Form& form)
{
    mainForm = form.handle();
    form.mainForm = true;
    // SW_SHOWNOACTIVATE leaves activation to the form shown next.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    ShowWindow(form.handle(), SW_SHOW);
    UpdateWindow(form.handle());
}

void Application::run(Form& form)
{
    showMainForm(form);
    MSG message;
    // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageA gives Tab and arrow keys their dialog navigation; the IsWindow check
        // lets the loop run on after the form is gone until the quit message arrives.
        if (IsWindow(form.handle()) && IsDialogMessageA(form.handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

LRESULT CALLBACK Application::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* application = reinterpret_cast<Application*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (application)
        return application->handleMessage(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Application::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // As closing the main form, so it runs its own closing.
        if (IsWindow(mainForm)) {
            SendMessageA(mainForm, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system, so they are masked off
        // before comparing.
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            // The default restore runs first, so the window is no longer iconic when
            // activateMainForm checks it.
            LRESULT result = DefWindowProcA(window, message, wParam, lParam);
            activateMainForm();
            return result;
        }
        break;
    case WM_ACTIVATE:
        // The window of no size cannot be worked in: the main form takes the activation.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window))
            PostMessageA(window, activateMainFormMessage, 0, 0);
        break;
    // Posted rather than acted on at once, so the activation in progress finishes before it is
    // handed to the main form.
    case activateMainFormMessage:
        activateMainForm();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Application::activateMainForm()
{
    // Does nothing while the main form is hidden or gone, or while the application window is
    // minimised.
    if (IsWindowVisible(mainForm) && !IsIconic(window))
        SetActiveWindow(mainForm);
}
