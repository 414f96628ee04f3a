/*
 * Runs the whole Quasmir scene for thousands of frames under three rows of settings. Every hundred
 * frames it checks that the star field is sound, that no drawn vertex was non-finite and that the
 * camera path radius stays between 75 and 100. SetUp seeds the random numbers, sets the counts per
 * frame and saver mode, and copies one row into the scene settings. The test body then builds and
 * starts the scene, and TearDown stops and frees it before the fixture's own teardown.
 */
#include "QuasmirSceneFixture.h"
#include "StarFieldChecks.h"

namespace {
constexpr int soakFrames = 3000; // 100 s at 30 frames per second
constexpr long long countsPerSoakFrame = 200;
// The checks walk every node list, so they run only once per 100 frames: 3000 frames give 30
// checks.
constexpr int checkEvery = 100;

// One row per instantiation. name becomes the test name suffix, and SetUp copies each other field
// into QuasmirSettings.
struct SceneSettings
{
    const char* name;
    int maximumStars;
    int neighbours;
    float neighbourDistance;
    int supernovaPeriod;
    int diskDensity;
    int cameraMode;
    int mode;
};

const SceneSettings sceneSettings[] = {
    {"defaults", 175, 3, 7.5f, 60, 100, 1, 1},
    {"chasingInModeZero", 175, 3, 7.5f, 0, 100, 2, 0},
    {"largest", 5000, 5, 30.0f, 0, 5000, 2, 2},
};

// The whole scene through its runner, on a rasterizer that checks every vertex.
class QuasmirSoakTest : public QuasmirSceneTest, public testing::WithParamInterface<SceneSettings>
{
  protected:
    void SetUp() override
    {
        QuasmirSceneTest::SetUp();
        // A fixed seed makes every run draw the same random numbers, so a failure at a given frame
        // repeats.
        seedRandom(20261213);
        countsPerFrame = countsPerSoakFrame;
        app->saverMode = true;
        const SceneSettings& s = GetParam();
        QuasmirSettings& q = settings();
        q.maximumNumberOfStars = s.maximumStars;
        q.numberOfNeighbours = s.neighbours;
        q.distanceToNeighbours = s.neighbourDistance;
        q.supernovaPeriod = s.supernovaPeriod;
        q.accretionDiskDensity = s.diskDensity;
        q.cameraMode = s.cameraMode;
        q.quasmirMode = s.mode;
    }
    void TearDown() override
    {
        // stop is called only on a scene the test body built, and the scene is freed before the
        // fixture tears down what it shares.
        if (soakScene)
            soakScene->stop();
        soakScene.reset();
        QuasmirSceneTest::TearDown();
    }

    VertexCheckingRasterizer drawing;
    std::unique_ptr<QuasmirScene> soakScene;
};
} // namespace

TEST_P(QuasmirSoakTest, RunsThousandsOfFramesWithFiniteDrawingAndBoundedLists)
{
    soakScene = std::make_unique<QuasmirScene>(&drawing);
    soakScene->start(nullptr);
    for (int frame = 1; frame <= soakFrames; ++frame) {
        // Only this frame's calls are kept, so the record stays short and the last check sees the
        // final frame's calls.
        drawing.forgetCalls();
        soakScene->frame(nullptr, nullptr);
        if (frame % checkEvery == 0) {
            // The row's disk density is the ceiling for the star disk particle count.
            ASSERT_TRUE(soundStarField(GetParam().diskDensity)) << frame;
            ASSERT_EQ(drawing.badVertices, 0) << frame;
            ASSERT_GE(quasmirNodes.cameraPathRadius, 75.0f) << frame;
            ASSERT_LE(quasmirNodes.cameraPathRadius, 100.0f) << frame;
        }
    }
    // The final frame must have run to its end rather than stopping partway.
    EXPECT_EQ(drawing.calls.back().name, "endFrame");
}

INSTANTIATE_TEST_SUITE_P(Settings, QuasmirSoakTest, testing::ValuesIn(sceneSettings),
                         [](const testing::TestParamInfo<SceneSettings>& info) {
                             return std::string(info.param.name);
                         });
