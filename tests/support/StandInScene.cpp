#include "StandInScene.h"

#include "FrameTimer.h"
#include "RasterizerBase.h"

StandInScene::StandInScene(RasterizerBase* rasterizer) : SceneHost(rasterizer) {}

void StandInScene::start(HWND window)
{
    startedWindow = window;
    record("start");
    if (hostBehaviour) {
        SceneHost::start(window);
        startTimer(1.0f);
    } else if (rasterizer) {
        rasterizer->open(window);
    }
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
    ++frames;
    record("frame");
    if (hostBehaviour) {
        tickTimer();
        drawOverlayElements();
    }
    if (rasterizer)
        rasterizer->endFrame();
    if (closeAfterFrames && frames == closeAfterFrames)
        DestroyWindow(window);
    if (quitAfterFrames && frames == quitAfterFrames)
        PostQuitMessage(0);
}

void StandInScene::requestClose(HWND window)
{
    ++closeRequests;
    record("requestClose");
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
    return keysTaken.find(static_cast<char>(character)) != std::string::npos;
}

void StandInScene::record(const std::string& event)
{
    // Frames repeat without end; one entry stands for a run of them.
    if (event == "frame" && !events.empty() && events.back() == "frame")
        return;
    events.push_back(event);
}
