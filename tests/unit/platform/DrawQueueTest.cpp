// The card queues primitives and draws them later by bands on worker threads: what it draws
// must be what it would have drawn at once, in order, with the state and texels each primitive
// came with, and the pixels read must include everything drawn so far.
#include "CardFixture.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <vector>

namespace {
constexpr int side = cardSide;

using DrawQueueTest = CardFixture;

void multiplying(GlideCore& core)
{
    core.pipeline.state.blendSource = BlendValueOtherColour;
    core.pipeline.state.blendDestination = BlendValueZero;
}

// Whole-buffer quads reach over several bands of rows: in each the later one blends with what
// the earlier one left.
TEST_F(DrawQueueTest, BlendsFollowTheOrderPrimitivesCameIn)
{
    core.clear(0xFF646464u, true);
    additive();
    rectangle(0, 0, side, side, 100.0f);
    multiplying(core);
    rectangle(0, 0, side, side, 128.0f);
    for (int y : {0, 15, 16, 31})
        EXPECT_TRUE(nearColour(pixel(y, y), {100, 100, 100})) << "add, then halve at row " << y;
    core.clear(0xFF646464u, true);
    rectangle(0, 0, side, side, 128.0f);
    additive();
    rectangle(0, 0, side, side, 100.0f);
    for (int y : {0, 15, 16, 31})
        EXPECT_TRUE(nearColour(pixel(y, y), {150, 150, 150})) << "halve, then add at row " << y;
}

TEST_F(DrawQueueTest, EveryPrimitiveKeepsTheStateItWasDrawnWith)
{
    additive();
    core.clip = {0, 0, 16, side};
    rectangle(0, 0, side, side, 100.0f);
    core.clip = {8, 0, side, side};
    rectangle(0, 0, side, side, 100.0f);
    core.clip = {0, 0, side, side};
    core.pipeline.state.alphaTestFunction = CompareGreater;
    core.pipeline.state.alphaTestReference = 100;
    core.drawPoint(at(4.5f, 30.5f, 50.0f, 50.0f));
    core.pipeline.state.alphaTestFunction = CompareAlways;
    core.drawPoint(at(4.5f, 31.5f, 50.0f, 50.0f));
    EXPECT_TRUE(nearColour(pixel(4, 4), {100, 100, 100}));
    EXPECT_TRUE(nearColour(pixel(12, 4), {200, 200, 200}));
    EXPECT_TRUE(nearColour(pixel(20, 4), {100, 100, 100}));
    EXPECT_TRUE(nearColour(pixel(4, 30), {100, 100, 100}));
    EXPECT_TRUE(nearColour(pixel(4, 31), {150, 150, 150}));
}

TEST_F(DrawQueueTest, EachPrimitiveGoesToTheBufferChosenWhenItWasDrawn)
{
    core.renderBuffer = BufferFront;
    rectangle(0, 0, 8, 8, 200.0f);
    core.renderBuffer = BufferBack;
    rectangle(8, 0, 16, 8, 200.0f);
    const std::uint16_t* front = core.buffers.buffer(BufferFront);
    const std::uint16_t* back = core.buffers.buffer(BufferBack);
    EXPECT_NE(front[4], 0);
    EXPECT_EQ(front[12], 0);
    EXPECT_EQ(back[4], 0);
    EXPECT_NE(back[12], 0);
}

constexpr std::uint32_t textureStart = 4096;
const TextureShape plainShape = {2, 2, TexelRgb565};

// A 2 x 2 texture of one 565 colour, chosen as the source.
void downloadPlain(TextureMemory& memory, std::uint16_t texel)
{
    const std::uint16_t texels[4] = {texel, texel, texel, texel};
    ASSERT_TRUE(memory.download(textureStart, plainShape, texels));
    memory.setSource(textureStart, plainShape);
}

// New texels where the source already points: primitives drawn before keep the old ones,
// primitives drawn after see the new, whether the download covers the texture or only reaches
// into it from below.
TEST_F(DrawQueueTest, TexelsReplacedAfterADrawAreSeenOnlyByLaterDraws)
{
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    downloadPlain(core.textures, 0xF800);
    core.drawPoint(texturedAt(1.5f, 1.5f, 64.0f, 64.0f));
    const std::uint16_t blue[4] = {0x001F, 0x001F, 0x001F, 0x001F};
    ASSERT_TRUE(core.textures.download(textureStart, plainShape, blue));
    core.drawPoint(texturedAt(2.5f, 1.5f, 64.0f, 64.0f));
    const std::uint16_t green[4] = {0x07E0, 0x07E0, 0x07E0, 0x07E0};
    ASSERT_TRUE(core.textures.download(textureStart - 6, plainShape, green));
    core.drawPoint(texturedAt(3.5f, 1.5f, 64.0f, 64.0f));
    EXPECT_TRUE(nearColour(pixel(1, 1), {255, 0, 0}));
    EXPECT_TRUE(nearColour(pixel(2, 1), {0, 0, 255}));
    // The download from below turned the first texel green: the point lies on its centre.
    EXPECT_TRUE(nearColour(pixel(3, 1), {0, 255, 0}));
}

TEST_F(DrawQueueTest, ReadingTheBackBufferShowsEverythingDrawnSoFar)
{
    rectangle(0, 0, 4, 4, 255.0f);
    std::uint16_t out[4] = {};
    ASSERT_TRUE(core.buffers.readRegion(BufferBack, 0, 0, 2, 2, 4, out));
    EXPECT_EQ(out[0], 0xFFFF);
    EXPECT_EQ(out[3], 0xFFFF);
}

// More primitives than the queue holds: it is drawn part way and the order still holds. Each
// pixel ends with the grey of the last point drawn on it.
TEST_F(DrawQueueTest, MorePrimitivesThanTheQueueHoldsKeepTheirOrder)
{
    constexpr int points = 70000;
    constexpr int pixels = side * side;
    for (int i = 0; i < points; ++i) {
        const int p = i % pixels;
        const float grey = (i / pixels) % 2 == 0 ? 40.0f : 200.0f;
        core.drawPoint(
            at(static_cast<float>(p % side) + 0.5f, static_cast<float>(p / side) + 0.5f, grey));
    }
    // 70000 = 68 x 1024 + 368: pixels before 368 were last drawn in round 68, the others in 67.
    EXPECT_TRUE(nearColour(pixel(0, 0), {40, 40, 40}));
    EXPECT_TRUE(nearColour(pixel(15, 11), {40, 40, 40}));
    EXPECT_TRUE(nearColour(pixel(16, 11), {200, 200, 200}));
    EXPECT_TRUE(nearColour(pixel(31, 31), {200, 200, 200}));
}

void countJob(void* context, int index)
{
    (*static_cast<std::vector<std::atomic<int>>*>(context))[static_cast<size_t>(index)]++;
}

TEST(WorkerPoolTest, EveryJobRunsOnceABatchWithOrWithoutThreads)
{
    constexpr int jobs = 100;
    constexpr int batches = 50;
    std::vector<std::atomic<int>> runs(jobs);
    WorkerPool pool;
    pool.start(3);
    for (int b = 0; b < batches; ++b)
        pool.run(jobs, countJob, &runs);
    pool.stop();
    pool.run(jobs, countJob, &runs);
    pool.start(2);
    pool.run(jobs, countJob, &runs);
    for (const auto& r : runs)
        ASSERT_EQ(r.load(), batches + 2);
}

void recordThreadAfterAPause(void* context, int index)
{
    Sleep(2);
    (*static_cast<std::vector<DWORD>*>(context))[static_cast<size_t>(index)] = GetCurrentThreadId();
}

TEST(WorkerPoolTest, ThreadsShareEachBatchUntilStoppedAndABatchEndsWhenTheirJobsAreDone)
{
    constexpr int jobs = 32;
    std::vector<DWORD> doneBy(jobs, 0);
    WorkerPool pool;
    pool.start(3);
    pool.run(jobs, recordThreadAfterAPause, &doneBy);
    EXPECT_EQ(std::count(doneBy.begin(), doneBy.end(), 0u), 0);
    std::set<DWORD> threads(doneBy.begin(), doneBy.end());
    EXPECT_GT(threads.size(), 1u);
    EXPECT_EQ(threads.count(GetCurrentThreadId()), 1u);

    pool.stop();
    pool.run(jobs, recordThreadAfterAPause, &doneBy);
    EXPECT_EQ(std::count(doneBy.begin(), doneBy.end(), GetCurrentThreadId()), jobs);
}
} // namespace
