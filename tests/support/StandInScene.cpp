#include "StandInScene.h"

#include "RasterizerBase.h"

StandInScene::StandInScene(RasterizerBase* rasterizer) : SceneHost(rasterizer) {}

void StandInScene::start(HWND window)
{
    startedWindow = window;
    record("start");
    if (rasterizer)
        rasterizer->open(window);
}

void StandInScene::stop()
{
    record("stop");
    if (rasterizer)
        rasterizer->close();
}

void StandInScene::frame(HWND window, HDC)
{
    ++frames;
    record("frame");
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
    if (closesOnRequest)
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
    return keysTaken.find(static_cast<char>(character)) != std::string::npos;
}

void StandInScene::record(const std::string& event)
{
    // Frames repeat without end; one entry stands for a run of them.
    if (event == "frame" && !events.empty() && events.back() == "frame")
        return;
    events.push_back(event);
}
