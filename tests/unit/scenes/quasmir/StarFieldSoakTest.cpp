/*
 * Soaks the star field and black hole nodes without the scene runner. Each of five settings rows
 * runs 6000 fixed steps of 1/30 s, driving the field nodes, the black hole nodes and the chase
 * camera in that order. Every hundred frames it checks that the lists are sound and no drawn
 * vertex was non-finite. SetUp seeds the random numbers, copies one row into the settings and
 * fixes a camera looking from z = -80 at the origin. The test body first seeds one node of each
 * kind so that every rule runs from the first frame.
 */
#include "BlackHoleFlash.h"
#include "DiskParticle.h"
#include "NovaMeteor.h"
#include "QuasmirFixture.h"
#include "QuasmirSettings.h"
#include "Star.h"
#include "StarDiskParticle.h"
#include "StarField.h"
#include "StarFieldChecks.h"
#include "Supernova.h"

#include <algorithm>

namespace {
constexpr int soakFrames = 6000; // 200 s of scene time at 30 frames per second
// A fixed step makes the run repeat exactly from the seed, independent of any real clock.
constexpr float soakStep = 1.0f / 30.0f;
constexpr int checkEvery = 100;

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

// Rows with supernova period 0 and the largest counts push the lists hardest. noNeighbours turns
// off neighbours, disk density and disk enhancement together.
const SoakSettings soakSettings[] = {
    {"defaults", 175, 3, 7.5f, 60, 100, 1, 1},  {"modeZero", 175, 3, 7.5f, 60, 100, 1, 0},
    {"largest", 5000, 5, 30.0f, 0, 5000, 1, 1}, {"largestModeZero", 5000, 5, 30.0f, 0, 5000, 1, 0},
    {"noNeighbours", 175, 0, 0.0f, 0, 0, 0, 1},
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

    // Every kind is alive from the first frame: a supernova, a meteor falling through the
    // centre, a flash about to release its ring and disk matter of both kinds.
    VertexCheckingRasterizer drawing;

    static void seedEveryKind()
    {
        Supernova* nova = new Supernova;
        // Radius 34 is the sphere the stars are steered onto.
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
        // Forgetting the calls after each frame keeps the record from growing over 6000 frames.
        drawing.forgetCalls();
        if (frame % checkEvery == 0) {
            // The noNeighbours row has density 0, yet one star disk particle was seeded, so the
            // limit is at least 1.
            ASSERT_TRUE(soundStarField(std::max(GetParam().diskDensity, 1))) << frame;
            ASSERT_EQ(drawing.badVertices, 0) << frame;
        }
        // An ASSERT returns only from the function it fails in. This check also ends the loop
        // after a fatal failure raised inside a called helper.
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StarFieldSoakTest, testing::ValuesIn(soakSettings),
                         [](const testing::TestParamInfo<SoakSettings>& info) {
                             return std::string(info.param.name);
                         });
