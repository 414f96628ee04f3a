#include "BlackHoleFlash.h"
#include "ChaseCamera.h"
#include "DiskParticle.h"
#include "NovaMeteor.h"
#include "QuasmirFixture.h"
#include "QuasmirSettings.h"
#include "Star.h"
#include "StarDiskParticle.h"
#include "StarField.h"
#include "Supernova.h"

#include <algorithm>

namespace {
constexpr int soakFrames = 6000; // 200 s of scene time at 30 frames per second
constexpr float soakStep = 1.0f / 30.0f;
constexpr int checkEvery = 100;
// Far above anything the rules make at these settings, far below a list that keeps growing.
constexpr int sparseListLimit = 60000;

struct SoakSettings
{
    const char* name;
    int maximumStars;
    int neighbours;
    float neighbourDistance;
    int supernovaPeriod;
    int diskDensity;
    int enhanceDisk;
    int mode;
};

const SoakSettings soakSettings[] = {
    {"defaults", 175, 3, 7.5f, 60, 100, 1, 1},  {"modeZero", 175, 3, 7.5f, 60, 100, 1, 0},
    {"largest", 5000, 5, 30.0f, 0, 5000, 1, 1}, {"largestModeZero", 5000, 5, 30.0f, 0, 5000, 1, 0},
    {"noNeighbours", 175, 0, 0.0f, 0, 0, 0, 1},
};

testing::AssertionResult finiteList(const EffectNode* list)
{
    for (; list; list = list->next) {
        if (!finite(list->position) || !std::isfinite(list->size))
            return testing::AssertionFailure()
                   << "a node at (" << list->position.x << ", " << list->position.y << ", "
                   << list->position.z << ") of size " << list->size;
    }
    return testing::AssertionSuccess();
}

// Keeps no calls, only whether every vertex drawn was finite.
class VertexCheckingRasterizer : public RecordingRasterizer
{
  public:
    void drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                          const Vertex* d) override
    {
        for (const Vertex* v : {a, b, c, d})
            check(*v);
    }
    void drawLine(const Vertex* a, const Vertex* b) override
    {
        check(*a);
        check(*b);
    }

    int badVertices = 0;

  private:
    void check(const Vertex& v)
    {
        for (float f : {v.x, v.y, v.z, v.r, v.g, v.b, v.a})
            badVertices += std::isfinite(f) ? 0 : 1;
    }
};

class StarFieldSoakTest : public QuasmirTest, public testing::WithParamInterface<SoakSettings>
{
  protected:
    void SetUp() override
    {
        QuasmirTest::SetUp();
        seedRandom(20261212);
        const SoakSettings& s = GetParam();
        QuasmirSettings& q = settings();
        q.maximumNumberOfStars = s.maximumStars;
        q.numberOfNeighbours = s.neighbours;
        q.distanceToNeighbours = s.neighbourDistance;
        q.supernovaPeriod = s.supernovaPeriod;
        q.accretionDiskDensity = s.diskDensity;
        q.enhanceAccretionDisk = s.enhanceDisk;
        q.quasmirMode = s.mode;
        const Vec3 eye = {0, 0, -80};
        const Vec3 target = {0, 0, 0};
        const Vec3 up = {0, 1, 0};
        drawing.setCamera(&eye, &target, &up, 60.0f, 1.0f, 5100.0f);
    }

    void checkField(int frame)
    {
        const QuasmirNodes& q = quasmirNodes;
        ASSERT_EQ(q.starCount, countNodes(q.stars)) << frame;
        ASSERT_LE(q.starCount, std::max(60, starLimit())) << frame;
        ASSERT_EQ(q.starDiskParticleCount, countNodes(q.starDiskParticles)) << frame;
        ASSERT_LE(q.starDiskParticleCount, std::max(GetParam().diskDensity, 1)) << frame;
        ASSERT_EQ(q.jetParticleCount, countNodes(q.jetParticles)) << frame;
        const EffectNode* lists[] = {
            q.stars,         q.neighbourPulses,   q.supernovae,     q.novaMeteors,
            q.meteorSparks,  q.blackHoleFlashes,  q.shockParticles, q.shockTrails,
            q.diskParticles, q.starDiskParticles, q.jetParticles};
        for (const EffectNode* list : lists) {
            ASSERT_LE(countNodes(list), sparseListLimit) << frame;
            ASSERT_TRUE(finiteList(list)) << frame;
        }
        ASSERT_EQ(drawing.badVertices, 0) << frame;
        if (q.chaseCamera) {
            ASSERT_TRUE(finite(q.chaseCamera->position)) << frame;
        }
    }

    // Every kind is alive from the first frame: a supernova, a meteor falling through the
    // centre, a flash about to release its ring and disk matter of both kinds.
    VertexCheckingRasterizer drawing;

    static void seedEveryKind()
    {
        Supernova* nova = new Supernova;
        nova->position = {0, 34, 0};
        NovaMeteor* meteor = new NovaMeteor({20, 0, 0});
        meteor->age = 30.0f;
        meteor->velocity = {-20, 0, 0};
        (new BlackHoleFlash)->age = 2.9f;
        new DiskParticle(30, 0, 0);
        new StarDiskParticle(0, 0, 34);
    }
};
} // namespace

TEST_P(StarFieldSoakTest, RunsThousandsOfFramesWithFiniteNodesAndBoundedLists)
{
    seedEveryKind();
    for (int frame = 1; frame <= soakFrames; ++frame) {
        stepClock(soakStep);
        frameFieldNodes(&drawing);
        frameBlackHoleNodes(&drawing);
        updateChaseCamera();
        drawing.forgetCalls();
        if (frame % checkEvery == 0)
            checkField(frame);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StarFieldSoakTest, testing::ValuesIn(soakSettings),
                         [](const testing::TestParamInfo<SoakSettings>& info) {
                             return std::string(info.param.name);
                         });
