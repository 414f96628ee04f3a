#pragma once
#include <cstdint>

class RasterizerBase;

// The one clock of both scenes, read once per frame from the performance counter and scaled
// by the speed keys; and the real frame rate over the last 64 frames.
struct FrameRateSample
{
    std::uint64_t frameCount;
    double realTime;
};

struct FrameTimerState
{
    static constexpr int ringSize = 64;

    double secondsPerCount = 0;
    long long lastCount = 0;
    double realTime = 0;    // unscaled seconds since startTimer
    float timeSpeed = 1.0f; // 0.2 .. 2.5
    float frameDelta = 0;   // scaled seconds of the last frame
    double sceneTime = 0;   // sum of every frameDelta: double, so it keeps advancing over days
    FrameRateSample ring[ringSize] = {};
    // Frames since program start, never reset by startTimer. 64 bits never wrap, so the ring
    // slot stays inside the ring and the rates stay right however long the saver runs.
    std::uint64_t frameCounter = 0;
    FrameRateSample pending = {};
};

extern FrameTimerState frameTimer;

void startTimer(float speed);
void tickTimer();
void resetFrameTimes();
// Rate since the previous frame's sample (the nebula's budget).
float frameRate();
// Rate over the last 64 frames (the Quasmir camera's distance).
float averageFrameRate();

// At the end of every frame: in saver mode with "Show Framerate" on, after the first 64 frames,
// the mean rate over the last 64 frames as text in the top-left corner; then the ring takes the
// pending sample and the frame counter moves on.
void drawFrameRate(RasterizerBase* rasterizer);

// Test seam: where the counter comes from. Null restores QueryPerformanceCounter.
using CounterReader = long long (*)();
void setPerformanceClock(CounterReader counter, long long frequency);

// Everything back to its state at program load.
void resetFrameTimer();
