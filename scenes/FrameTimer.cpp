/*
 * Keeps one frame clock: each tick reads a counter, adds the unscaled seconds to real time and the
 * speed-scaled seconds to scene time. A 64-slot ring stores one (frame count, real time) sample
 * per frame; the rate functions divide the frames and seconds between now and an older slot, and
 * each rate call also sets the pending sample that drawFrameRate stores at the frame's end.
 * startTimer must run before tickTimer, as it picks the counter reader that tickTimer calls.
 */
#include "FrameTimer.h"

#include "ApplicationObject.h"
#include "RasterizerBase.h"

#include <cstdio>

#include <windows.h>

FrameTimerState frameTimer;

namespace {
long long systemCounter()
{
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

long long systemFrequency()
{
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
}

long long tickCountMilliseconds()
{
    return GetTickCount();
}

constexpr long long millisecondsPerSecond = 1000;
constexpr int frameRateFont = 326;
constexpr float frameRateX = 1.0f;
constexpr float frameRateY = 1.0f;

CounterReader counterReader = nullptr;
long long counterFrequency = 0;

// Without a performance counter the timer runs on the millisecond tick count.
void chooseClock()
{
    if (!counterReader) {
        counterReader = systemCounter;
        counterFrequency = systemFrequency();
    }
    // Also taken when a test passes a frequency of zero or less, so its reader is replaced by the
    // tick count.
    if (counterFrequency <= 0) {
        counterReader = tickCountMilliseconds;
        counterFrequency = millisecondsPerSecond;
    }
}

float rateSince(const FrameRateSample& old)
{
    frameTimer.pending = {frameTimer.frameCounter, frameTimer.realTime};
    double seconds = frameTimer.realTime - old.realTime;
    double frames = static_cast<double>(frameTimer.frameCounter - old.frameCount);
    return seconds > 0 ? static_cast<float>(frames / seconds) : 0.0f;
}
} // namespace

void setPerformanceClock(CounterReader counter, long long frequency)
{
    counterReader = counter;
    counterFrequency = frequency;
}

void startTimer(float speed)
{
    chooseClock();
    frameTimer.secondsPerCount = 1.0 / static_cast<double>(counterFrequency);
    frameTimer.lastCount = counterReader();
    frameTimer.sceneTime = 0;
    frameTimer.frameDelta = 0;
    frameTimer.realTime = 0;
    frameTimer.timeSpeed = speed;
}

void tickTimer()
{
    long long count = counterReader();
    // E.g. 20,000 counts at 10 MHz give 0.002 s; at speed 0.5 frameDelta is 0.001.
    double elapsed = static_cast<double>(count - frameTimer.lastCount) * frameTimer.secondsPerCount;
    frameTimer.lastCount = count;
    frameTimer.realTime += elapsed;
    frameTimer.frameDelta = static_cast<float>(frameTimer.timeSpeed * elapsed);
    frameTimer.sceneTime += frameTimer.frameDelta;
}

void resetFrameTimes()
{
    for (FrameRateSample& sample : frameTimer.ring)
        sample = {0, 0.0};
}

float frameRate()
{
    // The slot written one frame ago: at frame 130, slot 1.
    int slot =
        (frameTimer.frameCounter + FrameTimerState::ringSize - 1) % FrameTimerState::ringSize;
    return rateSince(frameTimer.ring[slot]);
}

float averageFrameRate()
{
    // The slot about to be overwritten, written 64 frames ago: at frame 130, slot 2 from frame 66.
    return rateSince(frameTimer.ring[frameTimer.frameCounter % FrameTimerState::ringSize]);
}

void drawFrameRate(RasterizerBase* rasterizer)
{
    FrameTimerState& t = frameTimer;
    FrameRateSample& slot = t.ring[t.frameCounter % FrameTimerState::ringSize];
    const ApplicationObject& app = *ApplicationObject::current;
    if (app.global->showFramerate != 0 && app.saverMode &&
        t.frameCounter > FrameTimerState::ringSize) {
        char text[32];
        std::snprintf(text, sizeof text, "%3.1f", rateSince(slot));
        rasterizer->drawTextDefault(frameRateFont, frameRateX, frameRateY, text);
    }
    // The slot takes whatever the last rate call left in pending.
    slot = t.pending;
    ++t.frameCounter;
}

void resetFrameTimer()
{
    frameTimer = FrameTimerState{};
    // Null makes the next startTimer choose the clock again.
    setPerformanceClock(nullptr, 0);
}
