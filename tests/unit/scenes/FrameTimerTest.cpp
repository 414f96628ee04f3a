#include "FrameTimer.h"

#include "ApplicationObject.h"
#include "RecordingRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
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

// Keeps the texts given to drawTextDefault instead of drawing glyphs.
struct ShownText
{
    int fontId;
    float x, y;
    std::string text;
};

class TextCapture : public RecordingRasterizer
{
  public:
    void drawTextDefault(int fontId, float x, float y, const char* text) override
    {
        shown.push_back({fontId, x, y, text});
    }
    std::vector<ShownText> shown;
};

class FrameTimerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetFrameTimer();
        steppedCount = 5000;
        setPerformanceClock(steppedCounter, countsPerSecond);
        ApplicationObject::current = &app;
        app.saverMode = true;
        app.global->showFramerate = 1;
    }
    void TearDown() override
    {
        ApplicationObject::current = nullptr;
        resetFrameTimer();
    }

    void beginFrame(double seconds)
    {
        advanceSeconds(seconds);
        tickTimer();
    }

    // The frame-rate display at the end of every frame.
    void endFrame() { drawFrameRate(&display); }

    // One frame of the given real length with a frame-rate reading in it.
    void frame(double seconds)
    {
        beginFrame(seconds);
        frameRate();
        endFrame();
    }

    // Frames of the given lengths with only the display at their ends, as the Marvane scene
    // runs; the length of every frame is kept.
    void displayedFrames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i) {
            beginFrame(seconds);
            lengths.push_back(seconds);
            endFrame();
        }
    }

    // 64 frames over the time the last 64 frames took, as the display shows it.
    std::string meanOfLast64() const
    {
        double seconds = 0;
        for (size_t i = lengths.size() - 64; i < lengths.size(); ++i)
            seconds += lengths[i];
        char text[32];
        std::snprintf(text, sizeof text, "%3.1f", 64 / seconds);
        return text;
    }

    ApplicationObject app;
    TextCapture display;
    std::vector<double> lengths;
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

TEST_F(FrameTimerTest, ReadingWithNoTimePassedGivesZeroRatherThanInfinity)
{
    startTimer(1.0f);
    EXPECT_EQ(frameRate(), 0.0f);
    EXPECT_EQ(averageFrameRate(), 0.0f);
    // A frame without any time between two readings also reads zero.
    frame(0.0);
    beginFrame(0.0);
    EXPECT_EQ(frameRate(), 0.0f);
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

TEST_F(FrameTimerTest, NoFrequencyFallsBackToTheMillisecondTickCount)
{
    setPerformanceClock(steppedCounter, 0);
    startTimer(1.0f);
    EXPECT_DOUBLE_EQ(frameTimer.secondsPerCount, 0.001);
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

TEST_F(FrameTimerTest, NoFrameRateTextDuringTheFirst64Frames)
{
    startTimer(1.0f);
    displayedFrames(65, 0.01);
    EXPECT_TRUE(display.shown.empty());
    displayedFrames(1, 0.01);
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].fontId, 326);
    EXPECT_EQ(display.shown[0].x, 1.0f);
    EXPECT_EQ(display.shown[0].y, 1.0f);
}

TEST_F(FrameTimerTest, ShownRateIsTheMeanOverTheLast64Frames)
{
    startTimer(1.0f);
    displayedFrames(100, 0.02);
    displayedFrames(30, 0.01);
    EXPECT_EQ(display.shown.back().text, meanOfLast64());
    displayedFrames(70, 0.01);
    EXPECT_EQ(display.shown.back().text, "100.0");
}

TEST_F(FrameTimerTest, RatesStayRightPastTheSignedAndUnsignedLimitsOfAnInt)
{
    // Counters 40 frames short of 2^31 and of 2^32: 100 frames of 0.01 s cross each limit.
    const std::uint64_t starts[] = {2147483608u, 4294967256u};
    for (std::uint64_t start : starts) {
        resetFrameTimer();
        setPerformanceClock(steppedCounter, countsPerSecond);
        startTimer(1.0f);
        frameTimer.frameCounter = start;
        display.shown.clear();
        displayedFrames(100, 0.01);
        // Once the ring holds 64 frames of this run every shown rate is 100 frames a second.
        ASSERT_EQ(display.shown.size(), 100u) << start;
        for (size_t i = 64; i < display.shown.size(); ++i)
            EXPECT_EQ(display.shown[i].text, "100.0") << start << " frame " << i;
        EXPECT_EQ(frameTimer.frameCounter, start + 100);
        beginFrame(0.02);
        EXPECT_NEAR(frameRate(), 50.0f, 0.01f) << start;
        // 64 frames over 0.63 + 0.02 s.
        EXPECT_NEAR(averageFrameRate(), 98.4615f, 0.01f) << start;
        EXPECT_FLOAT_EQ(frameTimer.timeSpeed, 1.0f);
    }
}

TEST_F(FrameTimerTest, FramesWithoutAReadingStoreTheLastPendingSampleAgain)
{
    startTimer(1.0f);
    // Ten frames of 0.02 s with a reading each: the pending sample ends as (9, 0.20).
    for (int i = 0; i < 10; ++i)
        frame(0.02);
    // 70 frames without a reading nor a display: 35 of 0.01 s, then 35 of 0.02 s.
    app.saverMode = false;
    displayedFrames(35, 0.01);
    displayedFrames(35, 0.02);
    app.saverMode = true;
    // Frame 80 at 1.27 s reads the slot of frame 16, which holds (9, 0.20) again: 71 frames over
    // 1.07 s, not the 64 over 1.00 s since frame 16.
    displayedFrames(1, 0.02);
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].text, "66.4");
}

TEST_F(FrameTimerTest, FrameRateShowsOnlyInSaverModeWithTheSettingOn)
{
    startTimer(1.0f);
    app.saverMode = false;
    displayedFrames(70, 0.01);
    app.saverMode = true;
    app.global->showFramerate = 0;
    displayedFrames(70, 0.01);
    EXPECT_TRUE(display.shown.empty());
    EXPECT_EQ(frameTimer.frameCounter, 140);
}
