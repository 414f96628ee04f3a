#pragma once
#include "AppWindow.h"

class SceneHost;

// The full-screen topmost window of the saver and password-change modes. It decides which input
// ends the saver: button presses, typed characters no listener takes, and mouse jumps.
class SaverWindow : public AppWindow
{
  public:
    SaverWindow(HINSTANCE instance, SceneHost* scene);

    LRESULT onCreate(const MessageRecord& m, bool& handled) override;
    LRESULT onPaint(const MessageRecord& m, bool& handled) override;
    LRESULT onDestroy(const MessageRecord& m, bool& handled) override;
    LRESULT onSysCommand(const MessageRecord& m, bool& handled) override;
    LRESULT onMouseMove(const MessageRecord& m, bool& handled) override;
    LRESULT onActivate(const MessageRecord& m, bool& handled) override;
    LRESULT onLButtonDown(const MessageRecord& m, bool& handled) override;
    LRESULT onRButtonDown(const MessageRecord& m, bool& handled) override;
    LRESULT onMButtonDown(const MessageRecord& m, bool& handled) override;
    LRESULT onChar(const MessageRecord& m, bool& handled) override;
    LRESULT onFocus(const MessageRecord& m, bool& handled) override;
    LRESULT onUser(const MessageRecord& m, bool& handled) override;
    LRESULT onMciNotify(const MessageRecord& m, bool& handled) override;
    LRESULT onClose(const MessageRecord& m, bool& handled) override;
    LRESULT onSysKeyDown(const MessageRecord& m, bool& handled) override;

  private:
    void startSceneGivingWay(HWND window);
    void requestCloseGivingWay(HWND window);
    void giveWay(HWND window);
    void takeScreenBack(HWND window);

    int moveCount = 0;
    int lastX = 0;
    int lastY = 0;
    bool firstPaintDone = false;
    // While the scene answers a close request.
    bool handlingClose = false;
    SceneHost* scene;
};
