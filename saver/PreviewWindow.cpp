#include "PreviewWindow.h"

#include "ApplicationObject.h"
#include "BoxesOnTop.h"
#include "MusicPlayer.h"
#include "RasterizerBase.h"
#include "SaverMessages.h"
#include "SceneHost.h"

namespace {
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* previewWindowTitle = "Marvane/Quasmir Preview";
} // namespace

PreviewWindow::PreviewWindow(HINSTANCE owner, HWND parent, SceneHost* scene)
    : parentWindow(parent), scene(scene)
{
    attach(previewWindowClass, owner);
    RECT area = {};
    GetWindowRect(parent, &area);
    RECT client = {};
    GetClientRect(parent, &client);
    parentSize = {client.right, client.bottom};
    createWindow(previewWindowTitle, area.right - area.left, area.bottom - area.top, 0, WS_CHILD,
                 owner, parent);
    if (!windowHandle)
        return;
    show(SW_SHOWDEFAULT);
    bringToFront();
}

void PreviewWindow::registerClass(WNDPROC procedure)
{
    registerClassWithStyle(procedure, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);
}

LRESULT PreviewWindow::onCreate(const MessageRecord& m, bool& handled)
{
    setHandle(m.window);
    return handledWith(handled, 0);
}

LRESULT PreviewWindow::onPaint(const MessageRecord& m, bool& handled)
{
    // A box or a wait inside the start runs a message loop of its own: its paints find nothing
    // to draw on yet.
    if (sceneStarting()) {
        ValidateRect(m.window, nullptr);
        return handledWith(handled, 0);
    }
    if (!firstPaintDone) {
        firstPaintDone = true;
        startScene(*scene, m.window);
        // Closed or destroyed while the scene started.
        if (!IsWindow(m.window))
            return handledWith(handled, 0);
        followParent(m.window);
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m.window, &paint);
    scene->frame(m.window, dc);
    EndPaint(m.window, &paint);
    return handledWith(handled, 0);
}

LRESULT PreviewWindow::onDestroy(const MessageRecord& m, bool& handled)
{
    if (keepUntilStarted(&Window::onDestroy, m))
        return handledWith(handled, 0);
    // Destroying the parent destroys the preview without a close: the scene still stops.
    stopScene();
    PostQuitMessage(0);
    return handledWith(handled, 0);
}

// A click on the preview brings what holds it to the front; a box of the scene's start keeps the
// keyboard all the same.
LRESULT PreviewWindow::onLButtonDown(const MessageRecord&, bool&)
{
    BoxesOnTop::giveKeyboardToBox();
    return 0;
}

LRESULT PreviewWindow::onRButtonDown(const MessageRecord&, bool&)
{
    BoxesOnTop::giveKeyboardToBox();
    return 0;
}

LRESULT PreviewWindow::onMButtonDown(const MessageRecord&, bool&)
{
    BoxesOnTop::giveKeyboardToBox();
    return 0;
}

LRESULT PreviewWindow::onSize(const MessageRecord& m, bool& handled)
{
    if (!firstPaintDone || sceneStarting())
        return 0;
    resizeTo(m.window, LOWORD(m.lParam), HIWORD(m.lParam));
    return handledWith(handled, 0);
}

void PreviewWindow::resizeTo(HWND window, int width, int height)
{
    // Widths are kept even.
    width &= ~1;
    MoveWindow(window, 0, 0, width, height, FALSE);
    scene->resize(width, height);
}

// A parent that changed size before the scene could follow (its size changes were left alone
// until the start returned) is caught up with once the scene runs.
void PreviewWindow::followParent(HWND window)
{
    RECT client = {};
    GetClientRect(GetParent(window), &client);
    if (client.right != parentSize.cx || client.bottom != parentSize.cy)
        resizeTo(window, client.right, client.bottom);
}

LRESULT PreviewWindow::onUser(const MessageRecord& m, bool& handled)
{
    HWND target = reinterpret_cast<HWND>(m.lParam);
    const ApplicationObject& app = *ApplicationObject::current;
    switch (m.wParam) {
    case displayModeListRequest:
        scene->rasterizer->fillDisplayModeList(target);
        return handledWith(handled, 1);
    case preferredDisplayModeRequest:
        scene->rasterizer->sendPreferredDisplayMode(target);
        return handledWith(handled, 1);
    case queryRunMode:
        if (app.previewMode)
            return handledWith(handled, replyFullScreenOrPreview);
        if (app.configureMode)
            return handledWith(handled, replyScreenSaverWindow);
        return handledWith(handled, 0);
    default:
        return 0;
    }
}

// A scene cannot stop while its start is still under way: it stops once the start returns.
LRESULT PreviewWindow::onClose(const MessageRecord& m, bool& handled)
{
    if (keepUntilStarted(&Window::onClose, m))
        return handledWith(handled, 1);
    stopScene();
    DestroyWindow(m.window);
    return handledWith(handled, 1);
}

LRESULT PreviewWindow::onEraseBackground(const MessageRecord&, bool& handled)
{
    return handledWith(handled, 0);
}

// However the parent went (destroyed, or its program ended without destroying it), the
// preview ends quietly with it.
void PreviewWindow::drawNextFrame()
{
    if (IsWindow(parentWindow) && IsWindow(windowHandle)) {
        redraw();
        return;
    }
    // A window still there stops the scene as it is destroyed.
    if (IsWindow(windowHandle)) {
        DestroyWindow(windowHandle);
        return;
    }
    stopScene();
    PostQuitMessage(0);
}

void PreviewWindow::stopScene()
{
    if (firstPaintDone && !sceneStopped) {
        sceneStopped = true;
        scene->stop();
    }
}

// A track of the CD ended (or was cut short): the player picks the next.
LRESULT PreviewWindow::onMciNotify(const MessageRecord&, bool& handled)
{
    if (scene && scene->musicPlayer)
        scene->musicPlayer->onNotify();
    return handledWith(handled, 0);
}
