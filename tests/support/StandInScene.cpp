/*
 * Implements a test scene whose answers come from public fields the test sets. Each entry point
 * records an event. It then calls the SceneHost version when hostBehaviour is on, or otherwise
 * acts on the rasterizer and its own fields. Callbacks can run during start and during a close
 * request, and failures can be injected at the end of start or in every frame.
 */
#include "StandInScene.h"

#include "FrameTimer.h"
#include "InjectedFault.h"
#include "RasterizerBase.h"

#include <memory>
#include <stdexcept>

StandInScene::StandInScene(RasterizerBase* rasterizer) : SceneHost(rasterizer) {}

void StandInScene::start(HWND window)
{
    startedWindow = window;
    record("start");
    if (whileStarting) {
        // While whileStarting runs, starting stays true, so a frame drawn from its message loop
        // throws.
        starting = true;
        whileStarting(window);
        starting = false;
    }
    if (hostBehaviour) {
        SceneHost::start(window);
        // The host's start is followed by startTimer(1.0f), so the timer is running before the
        // first frame calls tickTimer.
        startTimer(1.0f);
    } else if (rasterizer) {
        rasterizer->open(window);
    }
    fail(failureInStart);
}

void StandInScene::stop()
{
    record("stop");
    if (hostBehaviour)
        SceneHost::stop();
    else if (rasterizer)
        rasterizer->close();
}

void StandInScene::frame(HWND window, HDC)
{
    // The rasterizer a frame draws on opens later in the start.
    if (starting)
        throw std::logic_error("a frame was drawn while the scene was starting");
    ++frames;
    record("frame");
    fail(failureInFrame);
    if (hostBehaviour) {
        tickTimer();
        drawOverlayElements();
    }
    if (rasterizer)
        rasterizer->endFrame();
    // frames keeps counting even though events shows one "frame" for each run: with
    // closeAfterFrames 3, the window is destroyed in the third frame.
    if (closeAfterFrames && frames == closeAfterFrames)
        DestroyWindow(window);
    if (quitAfterFrames && frames == quitAfterFrames)
        PostQuitMessage(0);
}

void StandInScene::requestClose(HWND window)
{
    ++closeRequests;
    record("requestClose");
    if (whileClosing)
        whileClosing(window);
    if (hostBehaviour)
        SceneHost::requestClose(window);
    else if (closesOnRequest)
        DestroyWindow(window);
}

void StandInScene::setSuspended(bool on)
{
    suspended = on;
    record(on ? "suspend" : "resume");
}

void StandInScene::resize(int width, int height)
{
    record("resize " + std::to_string(width) + "x" + std::to_string(height));
}

bool StandInScene::onKey(int character)
{
    if (hostBehaviour)
        return SceneHost::onKey(character);
    // A character is taken only when keysTaken contains it after it is cast to char.
    return keysTaken.find(static_cast<char>(character)) != std::string::npos;
}

void StandInScene::record(const std::string& event)
{
    // Frames repeat without end; one entry stands for a run of them.
    if (event == "frame" && !events.empty() && events.back() == "frame")
        return;
    events.push_back(event);
}

void StandInScene::fail(Failure failure)
{
    switch (failure) {
    case Failure::none:
        return;
    case Failure::exception:
        throw std::runtime_error("stand-in scene failed");
    case Failure::outOfMemory: {
        // Takes memory until there is none left; what it took goes back as the failure leaves.
        constexpr size_t block = 16 << 20;
        std::vector<std::unique_ptr<char[]>> taken;
        // This loop leaves only through the exception new throws when memory runs out, so this
        // case never falls through to the next.
        for (;;)
            taken.emplace_back(new char[block]);
    }
    case Failure::accessViolation:
        injectFault(FaultKind::accessViolation);
        return;
    case Failure::terminate:
        injectFault(FaultKind::terminate);
        return;
    }
}
