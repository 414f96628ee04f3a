#pragma once
#include "AppWindow.h"

class SceneHost;

// A child window covering its parent: the Display Properties preview or the settings program's
// live preview.
class PreviewWindow : public AppWindow
{
  public:
    PreviewWindow(HINSTANCE instance, HWND parent, SceneHost* scene);

    void registerClass(WNDPROC procedure) override;
    LRESULT onCreate(const MessageRecord& m, bool& handled) override;
    LRESULT onPaint(const MessageRecord& m, bool& handled) override;
    LRESULT onDestroy(const MessageRecord& m, bool& handled) override;
    LRESULT onLButtonDown(const MessageRecord& m, bool& handled) override;
    LRESULT onRButtonDown(const MessageRecord& m, bool& handled) override;
    LRESULT onMButtonDown(const MessageRecord& m, bool& handled) override;
    LRESULT onSize(const MessageRecord& m, bool& handled) override;
    LRESULT onUser(const MessageRecord& m, bool& handled) override;
    LRESULT onMciNotify(const MessageRecord& m, bool& handled) override;
    LRESULT onClose(const MessageRecord& m, bool& handled) override;
    LRESULT onEraseBackground(const MessageRecord& m, bool& handled) override;
    // A preview whose parent has gone ends instead.
    void drawNextFrame() override;

  private:
    void stopScene();
    void resizeTo(HWND window, int width, int height);
    void followParent(HWND window);

    HWND parentWindow;
    bool firstPaintDone = false;
    bool sceneStopped = false;
    // The parent's client size when the window was made to cover it.
    SIZE parentSize = {};
    SceneHost* scene;
};
