#include "SaverWindow.h"

#include "ApplicationObject.h"
#include "BoxesOnTop.h"
#include "DesktopGiveBack.h"
#include "MusicPlayer.h"
#include "SaverMessages.h"
#include "SceneHost.h"

#include <cstdlib>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* saverWindowTitle = "Marvane 1.2.x";
// Moves after opening, or after a refused close, that never close the saver.
constexpr int ignoredMoves = 5;
constexpr int jumpThreshold = 50;

// The thread's display count goes to exactly 0 (shown) or -1 (hidden), whatever showed or hid
// the pointer meanwhile (the system's password dialog shows it too).
void showCursor(bool shown)
{
    const int target = shown ? 0 : -1;
    int count = ShowCursor(shown);
    while (count != target)
        count = ShowCursor(count < target);
}
} // namespace

SaverWindow::SaverWindow(HINSTANCE owner, SceneHost* scene) : scene(scene)
{
    attach(saverWindowClass, owner);
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    showCursor(false);
    createWindow(saverWindowTitle, width, height, WS_EX_TOPMOST, WS_POPUP | WS_MAXIMIZE, owner,
                 nullptr);
    if (!windowHandle)
        return;
    show(SW_SHOWNORMAL);
    capture();
}

LRESULT SaverWindow::onCreate(const MessageRecord& m, bool& handled)
{
    setHandle(m.window);
    return handledWith(handled, 0);
}

LRESULT SaverWindow::onPaint(const MessageRecord& m, bool&)
{
    // A box or a wait inside the start runs a message loop of its own: its paints find nothing
    // to draw on yet, and the default processing only validates the window.
    if (sceneStarting())
        return 0;
    // The first paint only starts the scene; the next one draws the first frame. A start that
    // fails half-way is still stopped. A close request answered before the scene started (a
    // password dialog up) leaves the start to the first paint after it.
    if (!firstPaintDone && scene) {
        if (handlingClose)
            return 0;
        firstPaintDone = true;
        startSceneGivingWay(m.window);
        return 0;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m.window, &paint);
    if (scene && !scene->isSuspended())
        scene->frame(m.window, dc);
    EndPaint(m.window, &paint);
    return 0;
}

// The scene's start and its close request may show a box or a dialog (an old player's or a
// plug-in's message, the system's password dialog) that a person must be able to answer: until
// they return, the window leaves the top of the screen, the mouse and the focus to it, and shows
// the pointer.
void SaverWindow::startSceneGivingWay(HWND window)
{
    giveWay(window);
    startScene(*scene, window);
    takeScreenBack(window);
}

void SaverWindow::requestCloseGivingWay(HWND window)
{
    handlingClose = true;
    BoxesOnTop boxesOnTop;
    giveWay(window);
    scene->requestClose(window);
    handlingClose = false;
    takeScreenBack(window);
}

void SaverWindow::giveWay(HWND window)
{
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    capture(false);
    showCursor(true);
}

// Unless the window was closed meanwhile.
void SaverWindow::takeScreenBack(HWND window)
{
    if (!IsWindow(window))
        return;
    showCursor(false);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    bringToFront();
    focus();
    capture();
}

LRESULT SaverWindow::onDestroy(const MessageRecord&, bool&)
{
    // The desktop first: the scene's stop may wait seconds on a device.
    if (scene)
        giveBackDesktop(*scene->rasterizer);
    showCursor(true);
    // A scene that never started has nothing to stop.
    if (firstPaintDone)
        scene->stop();
    PostQuitMessage(0);
    return 0;
}

LRESULT SaverWindow::onSysCommand(const MessageRecord& m, bool& handled)
{
    switch (m.wParam & 0xFFF0) {
    case SC_SCREENSAVE:
    case SC_CLOSE:
        return handledWith(handled, 1);
    case SC_MONITORPOWER:
        // Low power (1) or off (2) suspends drawing; on (-1) resumes it. A scene still starting
        // has nothing to suspend yet: it learns the state once it has started.
        if (scene && !keepUntilStarted(&Window::onSysCommand, m))
            scene->setSuspended(m.lParam > 0);
        return 0;
    default:
        return 0;
    }
}

LRESULT SaverWindow::onMouseMove(const MessageRecord& m, bool& handled)
{
    int x = LOWORD(m.lParam);
    int y = HIWORD(m.lParam);
    if (moveCount < ignoredMoves) {
        ++moveCount;
    } else if (std::abs(lastX - x) > jumpThreshold || std::abs(lastY - y) > jumpThreshold) {
        return onClose(m, handled);
    }
    lastX = x;
    lastY = y;
    return 0;
}

// Activation changes never reach the default processing. A box of the scene's start or of its
// close request keeps the keyboard: a click on the window or another instance bringing it to the
// front meanwhile hands it back to the box.
LRESULT SaverWindow::onActivate(const MessageRecord& m, bool& handled)
{
    if (LOWORD(m.wParam) != WA_INACTIVE)
        BoxesOnTop::giveKeyboardToBox();
    return handledWith(handled, 0);
}

LRESULT SaverWindow::onLButtonDown(const MessageRecord& m, bool& handled)
{
    return onClose(m, handled);
}

LRESULT SaverWindow::onRButtonDown(const MessageRecord& m, bool& handled)
{
    return onClose(m, handled);
}

LRESULT SaverWindow::onMButtonDown(const MessageRecord& m, bool& handled)
{
    return onClose(m, handled);
}

LRESULT SaverWindow::onChar(const MessageRecord& m, bool& handled)
{
    if (dispatchCharacter(static_cast<int>(m.wParam)))
        return handledWith(handled, 0);
    return onClose(m, handled);
}

// Whatever takes the focus gives it back to the window, except a box of the scene's start or
// of its close request.
LRESULT SaverWindow::onFocus(const MessageRecord& m, bool& handled)
{
    if (sceneStarting() || handlingClose)
        return 0;
    SetFocus(m.window);
    BringWindowToTop(m.window);
    return handledWith(handled, 0);
}

LRESULT SaverWindow::onUser(const MessageRecord& m, bool& handled)
{
    if (m.wParam != queryRunMode)
        return 0;
    const ApplicationObject& app = *ApplicationObject::current;
    if (app.saverMode)
        return handledWith(handled, replyFullScreenOrPreview);
    if (app.passwordChangeMode)
        return handledWith(handled, replyPasswordChange);
    return handledWith(handled, 0);
}

LRESULT SaverWindow::onClose(const MessageRecord& m, bool& handled)
{
    // The system's own close carries no parameters and is ignored; another instance's close
    // request and the input forwarded here ask the scene to close, once it has started. While
    // the scene answers one (a password dialog up), further ones ask nothing more.
    bool systemClose = m.message == WM_CLOSE && m.wParam == 0 && m.lParam == 0;
    if (systemClose || !scene || keepUntilStarted(&Window::onClose, m) || handlingClose)
        return handledWith(handled, 1);
    requestCloseGivingWay(m.window);
    moveCount = 0;
    return handledWith(handled, 1);
}

LRESULT SaverWindow::onSysKeyDown(const MessageRecord&, bool& handled)
{
    return handledWith(handled, 0);
}

// A track of the CD ended (or was cut short): the player picks the next.
LRESULT SaverWindow::onMciNotify(const MessageRecord&, bool& handled)
{
    if (scene && scene->musicPlayer)
        scene->musicPlayer->onNotify();
    return handledWith(handled, 0);
}
