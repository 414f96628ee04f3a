#include "FrameTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <windows.h>

namespace {
constexpr long long countsPerSecond = 1000000;
long long steppedCount = 0;

long long steppedCounter()
{
    return steppedCount;
}

void advanceSeconds(double seconds)
{
    steppedCount += static_cast<long long>(seconds * countsPerSecond + 0.5);
}

class FrameTimerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetFrameTimer();
        steppedCount = 5000;
        setPerformanceClock(steppedCounter, countsPerSecond);
    }
    void TearDown() override { resetFrameTimer(); }

    void beginFrame(double seconds)
    {
        advanceSeconds(seconds);
        tickTimer();
    }

    // What the frame-rate display does at the end of every frame.
    void endFrame()
    {
        frameTimer.ring[frameTimer.frameCounter % FrameTimerState::ringSize] = frameTimer.pending;
        ++frameTimer.frameCounter;
    }

    // One frame of the given real length with a frame-rate reading in it.
    void frame(double seconds)
    {
        beginFrame(seconds);
        frameRate();
        endFrame();
    }
};
} // namespace

TEST_F(FrameTimerTest, SpeedScalesSceneTimeButNotRealTime)
{
    startTimer(2.0f);
    advanceSeconds(0.01);
    tickTimer();
    EXPECT_FLOAT_EQ(frameTimer.frameDelta, 0.02f);
    EXPECT_NEAR(frameTimer.sceneTime, 0.02, 1e-9);
    EXPECT_NEAR(frameTimer.realTime, 0.01, 1e-9);
}

TEST_F(FrameTimerTest, ChangingSpeedChangesOnlyTheRate)
{
    startTimer(1.0f);
    advanceSeconds(0.5);
    tickTimer();
    frameTimer.timeSpeed = 2.5f;
    EXPECT_NEAR(frameTimer.sceneTime, 0.5, 1e-9);
    advanceSeconds(0.1);
    tickTimer();
    EXPECT_NEAR(frameTimer.sceneTime, 0.75, 1e-6);
}

TEST_F(FrameTimerTest, StartingAgainKeepsTheCounterAndTheRing)
{
    startTimer(1.0f);
    for (int i = 0; i < 10; ++i)
        frame(0.02);
    FrameRateSample kept = frameTimer.ring[3];
    startTimer(1.5f);
    EXPECT_EQ(frameTimer.sceneTime, 0.0);
    EXPECT_EQ(frameTimer.realTime, 0.0);
    EXPECT_EQ(frameTimer.frameDelta, 0.0f);
    EXPECT_EQ(frameTimer.timeSpeed, 1.5f);
    EXPECT_EQ(frameTimer.frameCounter, 10);
    EXPECT_EQ(frameTimer.ring[3].frameCount, kept.frameCount);
    EXPECT_EQ(frameTimer.ring[3].realTime, kept.realTime);
}

TEST_F(FrameTimerTest, AverageRateIsTheMeanOverTheLast64Frames)
{
    startTimer(1.0f);
    for (int i = 0; i < 64; ++i)
        frame(0.01);
    for (int i = 0; i < 63; ++i)
        frame(0.02);
    beginFrame(0.02);
    EXPECT_NEAR(averageFrameRate(), 50.0f, 0.01f);
    endFrame();
    beginFrame(0.04);
    EXPECT_NEAR(frameRate(), 25.0f, 0.01f);
}

TEST_F(FrameTimerTest, ResetFrameTimesClearsEverySample)
{
    startTimer(1.0f);
    for (int i = 0; i < 5; ++i)
        frame(0.01);
    resetFrameTimes();
    for (const FrameRateSample& sample : frameTimer.ring) {
        EXPECT_EQ(sample.frameCount, 0);
        EXPECT_EQ(sample.realTime, 0.0);
    }
}

TEST_F(FrameTimerTest, NoFrequencyFallsBackToTheTickCount)
{
    setPerformanceClock(steppedCounter, 0);
    startTimer(1.0f);
    Sleep(20);
    tickTimer();
    EXPECT_TRUE(std::isfinite(frameTimer.sceneTime));
    EXPECT_GE(frameTimer.realTime, 0.0);
    EXPECT_LT(frameTimer.realTime, 5.0);
}

TEST_F(FrameTimerTest, SceneTimeKeepsAdvancingAfterDaysOfRunning)
{
    startTimer(1.0f);
    advanceSeconds(5 * 24 * 3600.0);
    tickTimer();
    double before = frameTimer.sceneTime;
    advanceSeconds(0.001);
    tickTimer();
    EXPECT_GT(frameTimer.sceneTime, before);
}
