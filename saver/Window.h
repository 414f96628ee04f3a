#pragma once
#include <windows.h>

#include <exception>
#include <string>

// One window message as every handler receives it.
struct MessageRecord
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Base of the saver's windows. One window procedure routes every message to the current window
// object's handler; a handler that sets `handled` supplies the result, otherwise the message goes
// on to the default processing.
class Window
{
  public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    virtual void registerClass(WNDPROC procedure);
    virtual LRESULT onCreate(const MessageRecord& m, bool& handled);
    virtual LRESULT onPaint(const MessageRecord& m, bool& handled);
    virtual LRESULT onDestroy(const MessageRecord& m, bool& handled);
    virtual LRESULT onSysCommand(const MessageRecord& m, bool& handled);
    virtual LRESULT onMouseMove(const MessageRecord& m, bool& handled);
    virtual LRESULT onActivate(const MessageRecord& m, bool& handled);
    virtual LRESULT onLButtonDown(const MessageRecord& m, bool& handled);
    virtual LRESULT onRButtonDown(const MessageRecord& m, bool& handled);
    virtual LRESULT onMButtonDown(const MessageRecord& m, bool& handled);
    virtual LRESULT onLButtonUp(const MessageRecord& m, bool& handled);
    virtual LRESULT onRButtonUp(const MessageRecord& m, bool& handled);
    virtual LRESULT onMButtonUp(const MessageRecord& m, bool& handled);
    virtual LRESULT onKeyDown(const MessageRecord& m, bool& handled);
    virtual LRESULT onKeyUp(const MessageRecord& m, bool& handled);
    virtual LRESULT onChar(const MessageRecord& m, bool& handled);
    virtual LRESULT onFocus(const MessageRecord& m, bool& handled);
    virtual LRESULT onReserved(const MessageRecord& m, bool& handled);
    virtual LRESULT onSize(const MessageRecord& m, bool& handled);
    virtual LRESULT onUser(const MessageRecord& m, bool& handled);
    virtual LRESULT onHelp(const MessageRecord& m, bool& handled);
    virtual LRESULT onMciNotify(const MessageRecord& m, bool& handled);
    virtual LRESULT onWindowPosChanging(const MessageRecord& m, bool& handled);
    virtual LRESULT onWindowPosChanged(const MessageRecord& m, bool& handled);
    virtual LRESULT onClose(const MessageRecord& m, bool& handled);
    virtual LRESULT onDisplayChange(const MessageRecord& m, bool& handled);
    virtual LRESULT onSysKeyDown(const MessageRecord& m, bool& handled);
    virtual LRESULT onEraseBackground(const MessageRecord& m, bool& handled);

    // Makes this object the current window and registers its class.
    void attach(const char* className, HINSTANCE instance);
    // A null handle reports that the window could not be created; the handle stays null.
    void setHandle(HWND handle);
    HWND handle() const { return windowHandle; }

    // Every message of every window goes to the current window object, the last attached. An
    // exception a handler throws is kept for the message loop, since it cannot pass back
    // through the system's dispatch.
    static LRESULT CALLBACK wndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Throws the kept exception, if a handler threw one, in the caller's frames.
    static void rethrowHandlerFailure();
    // The kept exception, or null; it is no longer kept.
    static std::exception_ptr takeHandlerFailure();

  protected:
    HINSTANCE instance = nullptr;
    std::string className;
    HWND windowHandle = nullptr;

    void registerClassWithStyle(WNDPROC procedure, UINT style);
    // A handler's way of answering the message itself.
    static LRESULT handledWith(bool& handled, LRESULT result)
    {
        handled = true;
        return result;
    }

  private:
    // Hands one message (a Delivery) to its window object's handler.
    static LRESULT deliver(void* delivery);
    LRESULT dispatch(const MessageRecord& m, bool& handled);
};
