#pragma once
#include "SceneHost.h"

#include <functional>
#include <string>
#include <vector>

// A scene for tests: it records what the window asks of it and draws nothing. How it answers a
// close request and when it closes by itself is set by the test.
class StandInScene : public SceneHost
{
  public:
    explicit StandInScene(RasterizerBase* rasterizer = nullptr);

    void start(HWND window) override;
    void stop() override;
    void frame(HWND window, HDC dc) override;
    void requestClose(HWND window) override;
    bool isSuspended() override { return suspended; }
    void setSuspended(bool on) override;
    void resize(int width, int height) override;
    bool onKey(int character) override;

    // Closes the window when asked (as with no password); otherwise a close request is refused.
    bool closesOnRequest = false;
    // Behaves as the scene host does (music, password prompt, close guarded by the password),
    // drawing only the overlays, so whole-program tests see the host's own behaviour.
    bool hostBehaviour = false;
    // Destroys the window after this many frames; 0: never.
    int closeAfterFrames = 0;
    // Asks the message loop to end, leaving the window open, after this many frames; 0: never.
    int quitAfterFrames = 0;
    // How the scene fails, as its faults and the machine's limits would have it.
    enum class Failure
    {
        none,
        exception,
        outOfMemory,
        accessViolation,
        terminate,
    };
    // Fails this way in every frame from the first on.
    Failure failureInFrame = Failure::none;
    // Fails this way at the end of its start, once the rasterizer is open.
    Failure failureInStart = Failure::none;
    // Characters this scene takes, so they never close the saver.
    std::string keysTaken;
    // Runs first in start, before the rasterizer opens, as a box or a wait would: it may run
    // a message loop of its own.
    std::function<void(HWND window)> whileStarting;
    // Runs first in requestClose, as the system's password dialog would: it may run a message
    // loop of its own.
    std::function<void(HWND window)> whileClosing;

    // What happened, in order: "start", "frame", "stop", "requestClose", "resize 152x90", ...
    std::vector<std::string> events;
    HWND startedWindow = nullptr;
    int frames = 0;
    int closeRequests = 0;
    bool suspended = false;

  private:
    void record(const std::string& event);

    bool starting = false;
    static void fail(Failure failure);
};
