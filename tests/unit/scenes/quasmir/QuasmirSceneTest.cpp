#include "BlackHoleFlash.h"
#include "ChaseCamera.h"
#include "Debris.h"
#include "DiskParticle.h"
#include "JetParticle.h"
#include "MeteorSpark.h"
#include "NearlyEqual.h"
#include "NeighbourPulse.h"
#include "NodeVectors.h"
#include "NovaMeteor.h"
#include "PasswordPrompt.h"
#include "QuasmirSceneFixture.h"
#include "ShockTrail.h"
#include "Star.h"
#include "StarDiskParticle.h"
#include "Supernova.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {
// A handle that names no window.
constexpr INT_PTR goneWindow = 0x7ff0;
constexpr float chaseFarPlane = 65535.0f;
constexpr float pathFarPlane = 65536.0f;
constexpr float orbitNearPlane = 1.01f;
constexpr int untextured = 0;

Matrix4 matrixOf(const RecordedCall& call)
{
    Matrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = call.numbers.at(i);
    return m;
}

// The upper-left 3 x 3 of a matrix whose last row and column are those of the identity, by rows.
Matrix4 rows3(const float (&r)[9])
{
    return {{r[0], r[1], r[2], 0, r[3], r[4], r[5], 0, r[6], r[7], r[8], 0, 0, 0, 0, 1}};
}

// Which camera a setCamera call came from: the nebula's orbit, the path or the chase camera.
std::vector<std::string> cameraKinds(const std::vector<const RecordedCall*>& cameras)
{
    std::vector<std::string> kinds;
    for (const RecordedCall* c : cameras) {
        if (c->numbers.at(10) == orbitNearPlane)
            kinds.push_back("orbit");
        else
            kinds.push_back(c->numbers.at(11) == pathFarPlane ? "path" : "chase");
    }
    return kinds;
}

std::vector<size_t> indicesOf(const std::vector<RecordedCall>& calls, const char* name)
{
    std::vector<size_t> found;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == name)
            found.push_back(i);
    }
    return found;
}

// One beginPrimitives .. endPrimitives pair: the texture it drew with (0 after texturing was
// turned off) and what it drew.
struct Batch
{
    int texture;
    int quads;
    int lines;

    bool operator==(const Batch& other) const
    {
        return texture == other.texture && quads == other.quads && lines == other.lines;
    }
};

std::ostream& operator<<(std::ostream& out, const Batch& b)
{
    return out << "{" << b.texture << ", " << b.quads << " quads, " << b.lines << " lines}";
}

// The batches drawn while the given world matrix of the frame (1 for the first) was set.
std::vector<Batch> batchesUnderWorld(const std::vector<RecordedCall>& calls, int world)
{
    std::vector<Batch> batches;
    int worldsSet = 0;
    int texture = untextured;
    Batch open = {};
    for (const RecordedCall& call : calls) {
        if (call.name == "setWorldMatrix")
            ++worldsSet;
        else if (call.name == "selectTexture")
            texture = static_cast<int>(call.numbers.at(1));
        else if (call.name == "disable" && call.numbers.at(0) == FeatureTexture2D)
            texture = untextured;
        else if (call.name == "beginPrimitives")
            open = {texture, 0, 0};
        else if (call.name == "drawTexturedQuad")
            ++open.quads;
        else if (call.name == "drawLine")
            ++open.lines;
        else if (call.name == "endPrimitives" && worldsSet == world)
            batches.push_back(open);
    }
    return batches;
}
} // namespace

// A window destroyed while the start waited (on a box, on the music) is not drawn on.
TEST_F(QuasmirSceneTest, StartOnAWindowThatHasGoneGoesNoFurther)
{
    scene = std::make_unique<QuasmirScene>(&rasterizer);
    scene->start(reinterpret_cast<HWND>(goneWindow));
    EXPECT_TRUE(rasterizer.calls.empty());
}

TEST_F(QuasmirSceneTest, StartLoadsTheSceneTexturesInOrderWithClampAndMipFilters)
{
    startScene();
    const int ids[] = {104, 200, 202, 203, 201, 108, 329};
    const int mipModes[] = {0, 0, 0, 0, 0, 46, 46};
    std::vector<const RecordedCall*> loads = callsNamed("createTexture");
    ASSERT_GE(loads.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const float arguments[6] = {
            static_cast<float>(ids[i]), static_cast<float>(mipModes[i]), 489, 489, 174, 485};
        EXPECT_TRUE(nearFloats(loads[i]->numbers.data(), arguments, 6)) << "load " << i;
    }
    // The small font is built before the first frame needs it.
    EXPECT_TRUE(std::any_of(loads.begin(), loads.end(),
                            [](const RecordedCall* c) { return c->numbers.at(0) == 326.0f; }));
}

TEST_F(QuasmirSceneTest, StartBuildsTheRingTheTableAndTheDebris)
{
    delete quasmirNodes.neighbours;
    quasmirNodes.neighbours = nullptr;
    startScene();
    ASSERT_NE(quasmirNodes.neighbours, nullptr);
    EXPECT_EQ(quasmirNodes.neighbours->usedSlots(), 0);
    EXPECT_TRUE(nearVec3(quasmirNodes.ringDirections[8], {0, 0, 0.01f}));
    EXPECT_EQ(countElements(marvaneElements.debris), 60);
    EXPECT_EQ(quasmirNodes.stars, nullptr);
}

struct ModeCase
{
    const char* name;
    bool ApplicationObject::*flag;
    int logos;
    int banners;
    int logosDrawn;
};

class QuasmirSceneModeTest : public QuasmirSceneTest, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(QuasmirSceneModeTest, TitleAndCreditsDependOnTheRunMode)
{
    const ModeCase& c = GetParam();
    app.get()->*c.flag = true;
    startScene();
    EXPECT_EQ(countElements(marvaneElements.titleLogos), c.logos);
    EXPECT_EQ(countElements(marvaneElements.creditsBanners), c.banners);
    frame();
    // The logo is drawn over the field, after its last world matrix.
    size_t fieldEnd = indicesOf(rasterizer.calls, "setWorldMatrix").at(2);
    int logoSelections = 0;
    for (size_t i : indicesOf(rasterizer.calls, "selectTexture")) {
        if (rasterizer.calls[i].numbers.at(1) == 329.0f) {
            ++logoSelections;
            EXPECT_GT(i, fieldEnd);
        }
    }
    EXPECT_EQ(logoSelections, c.logosDrawn);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, QuasmirSceneModeTest,
    testing::Values(ModeCase{"saver", &ApplicationObject::saverMode, 1, 1, 1},
                    ModeCase{"preview", &ApplicationObject::previewMode, 1, 0, 1},
                    ModeCase{"passwordChange", &ApplicationObject::passwordChangeMode, 1, 1, 0}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

struct QuasmirModeCase
{
    int stored;
    int draw;
    int inMemory;
};

const QuasmirModeCase quasmirModeCases[] = {{2, 5, 1}, {2, 4, 0}, {0, 5, 0}, {1, 4, 1}};

TEST_F(QuasmirSceneTest, RandomQuasmirModeBecomesZeroOrOneFromTheLowBitOfADraw)
{
    for (const QuasmirModeCase& c : quasmirModeCases) {
        settings().quasmirMode = c.stored;
        scriptRandom({c.draw});
        startScene();
        EXPECT_EQ(settings().quasmirMode, c.inMemory) << c.stored << " with draw " << c.draw;
        scene->stop();
        scene.reset();
        resetMarvaneElements();
    }
}

// At T = 10 s: the turn by a = -4.35 and the wobble by a = -0.0718108 about z and
// b = -0.1087014 about x, worked out by hand from the angles.
const float turnAtTen[9] = {-0.354509f, 0, 0.935053f, 0, 1, 0, -0.935053f, 0, -0.354509f};
const float rockedTurnAtTen[9] = {-0.353595f, 0.071749f,  0.932643f,  -0.076156f, 0.991536f,
                                  -0.105153f, -0.932293f, -0.108208f, -0.345138f};

struct WorldCase
{
    int quasmirMode;
    Matrix4 blackHole;
};

TEST_F(QuasmirSceneTest, FieldTurnsWithTheSceneTimeAndTheBlackHoleAlsoRocksExceptInModeZero)
{
    startScene();
    const WorldCase cases[] = {{1, rows3(rockedTurnAtTen)}, {0, rows3(turnAtTen)}};
    for (const WorldCase& c : cases) {
        settings().quasmirMode = c.quasmirMode;
        // The frame's tick adds its sixtieth of a second.
        frameTimer.sceneTime = 10.0 - 1.0 / 60.0;
        frame();
        const std::vector<RecordedCall>& calls = rasterizer.calls;
        std::vector<size_t> worlds = indicesOf(calls, "setWorldMatrix");
        ASSERT_EQ(worlds.size(), 3u);
        EXPECT_TRUE(nearMatrix(matrixOf(calls[worlds[0]]), rows3(turnAtTen), 2e-6f));
        EXPECT_TRUE(nearMatrix(matrixOf(calls[worlds[1]]), c.blackHole, 2e-6f))
            << "mode " << c.quasmirMode;
        EXPECT_TRUE(nearMatrix(matrixOf(calls[worlds[2]]), identityMatrix()));
        // The field is seen from the path's place at T = 10 s.
        const float pathEye[3] = {26.85941f, 26.20321f, -65.89514f};
        EXPECT_TRUE(nearFloats(callsNamed("setCamera").back()->numbers.data(), pathEye, 3, 2e-4f));
        // Dithering goes off between the sky and the field's camera.
        std::vector<size_t> disables = indicesOf(calls, "disable");
        EXPECT_TRUE(std::any_of(disables.begin(), disables.end(), [&](size_t i) {
            return calls[i].numbers.at(0) == FeatureDither && i + 1 < calls.size() &&
                   calls[i + 1].name == "setCamera";
        }));
    }
}

// One node of every kind (and a few more of some, so every batch has its own count). Each
// driver draws before it moves its nodes: what an earlier driver makes in the frame is drawn
// in the same frame, what a later one makes only in the next.
TEST_F(QuasmirSceneTest, EveryDriverDrawsInItsPlaceWithWhatEarlierDriversMadeThisFrame)
{
    settings().enhanceAccretionDisk = 0;
    startScene();
    NovaMeteor* meteor = new NovaMeteor({30, 0, 0}); // sheds two sparks this frame
    new MeteorSpark(*meteor);
    Supernova* nova = new Supernova; // in its last fifth: a white jet this frame
    nova->position = {0, 34, 0};
    nova->size = 2.0f;
    nova->age = 7.0f;
    for (int i = 0; i < 2; ++i)
        (new NeighbourPulse)->velocity = {1, 0, 0};
    for (int i = 0; i < 4; ++i)
        new Star;
    ShockParticle* shock = new ShockParticle(quasmirNodes.ringDirections[0]);
    shock->position = {10, 0, 0};
    shock->distance = 10.0f;
    for (int i = 0; i < 3; ++i)
        new ShockTrail(*shock);
    (new JetParticle(1.0f, 0.5f, 0.2f))->velocity = {0, 5, 0};
    new StarDiskParticle(0, 0, 34);
    new DiskParticle(30, 0, 0);
    (new BlackHoleFlash)->size = 1.0f;
    frame();
    EXPECT_EQ(batchesUnderWorld(rasterizer.calls, 1), (std::vector<Batch>{{201, 3, 0},
                                                                          {104, 1, 0},
                                                                          {203, 1, 0},
                                                                          {200, 2, 0},
                                                                          {104, 4, 0},
                                                                          {203, 4, 0},
                                                                          {untextured, 0, 0}}))
        << "sparks, supernova glow and flash, pulses, star halos and cores, neighbour lines";
    EXPECT_EQ(batchesUnderWorld(rasterizer.calls, 2),
              (std::vector<Batch>{
                  {200, 3, 0}, {104, 1, 0}, {201, 2, 0}, {202, 1, 0}, {202, 8, 0}, {203, 1, 0}}))
        << "shock trails, shock ring, jets, star disk, disk with its trail, flashes";
}

TEST_F(QuasmirSceneTest, FirstFrameFillsTheEmptyFieldWithSixtyStars)
{
    startScene();
    frame();
    EXPECT_EQ(quasmirNodes.starCount, 60);
}

struct CameraCase
{
    const char* name;
    int cameraMode;
    bool chasing;
    std::vector<std::string> cameras; // for the sky, then for the field
};

// The cases without a meteor come first: the scene keeps its meteor once it has one.
const CameraCase cameraCases[] = {
    {"classic: the sky from the orbit, the field from the path", 0, false, {"orbit", "path"}},
    {"tracking with nothing to chase takes the path", 2, false, {"path", "path"}},
    {"classic keeps to the path with a meteor to chase", 0, true, {"orbit", "path"}},
    {"orbiting never follows a meteor", 1, true, {"path", "path"}},
    {"tracking follows the meteor", 2, true, {"chase", "chase"}},
};

TEST_F(QuasmirSceneTest, CameraModeDecidesBetweenTheOrbitThePathAndTheChaseCamera)
{
    startScene();
    for (const CameraCase& c : cameraCases) {
        settings().cameraMode = c.cameraMode;
        if (c.chasing) {
            if (!quasmirNodes.chaseCamera)
                new NovaMeteor({30, 0, 0});
            quasmirNodes.chaseCamera->position = {300, 0, 0};
        }
        frame();
        EXPECT_EQ(cameraKinds(callsNamed("setCamera")), c.cameras) << c.name;
    }
}

struct ChaseDistanceCase
{
    float x;
    const char* camera;
};

TEST_F(QuasmirSceneTest, ChaseCameraWithinOneOfTheCentreGivesWayToThePath)
{
    settings().cameraMode = 2;
    startScene();
    new NovaMeteor({30, 0, 0});
    for (const ChaseDistanceCase& c :
         {ChaseDistanceCase{0.5f, "path"}, ChaseDistanceCase{1.0f, "path"},
          ChaseDistanceCase{1.01f, "chase"}}) {
        quasmirNodes.chaseCamera->position = {c.x, 0, 0};
        rasterizer.forgetCalls();
        scene->setQuasmirCamera();
        EXPECT_EQ(cameraKinds(callsNamed("setCamera")), std::vector<std::string>{c.camera}) << c.x;
    }
}

TEST_F(QuasmirSceneTest, ChaseViewUsesFiftyDegreesAndTheCameraPosition)
{
    settings().cameraMode = 2;
    startScene();
    new NovaMeteor({30, 0, 0});
    quasmirNodes.chaseCamera->position = {300, 10, 0};
    quasmirNodes.chaseCamera->lookAhead = 0;
    rasterizer.forgetCalls();
    scene->setQuasmirCamera();
    EXPECT_EQ(rasterizer.calls.back().describe(),
              "setCamera(300, 10, 0, 0, 0, 0, 0, 1, 0, 50, 1.1, 65535)");
}

// The camera moves by the velocity it had when the frame began, so the next frame looks
// from there.
TEST_F(QuasmirSceneTest, ChaseCameraMovesOnFromFrameToFrame)
{
    settings().cameraMode = 2;
    startScene();
    new NovaMeteor({30, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.position = {300, 0, 0};
    camera.velocity = {0, 6, 0};
    frame();
    EXPECT_TRUE(nearVec3(camera.position, {300, 0.1f, 0}, 1e-4f));
    frame();
    const RecordedCall& view = *callsNamed("setCamera").front();
    const float movedEye[3] = {300, 0.1f, 0};
    EXPECT_TRUE(nearFloats(view.numbers.data(), movedEye, 3, 1e-4f));
}

TEST_F(QuasmirSceneTest, DebrisMovesAndShowsOnlyWhileAMeteorIsChased)
{
    startScene();
    frame();
    EXPECT_TRUE(callsNamed("setParameter").empty());
    Vec3 before = marvaneElements.debris->position;
    frame();
    EXPECT_TRUE(nearVec3(marvaneElements.debris->position, before));
    new NovaMeteor({30, 0, 0});
    frame();
    // The streaks are drawn under the field.
    std::vector<size_t> streaks = indicesOf(rasterizer.calls, "setParameter");
    ASSERT_EQ(streaks.size(), 1u);
    EXPECT_LT(streaks[0], indicesOf(rasterizer.calls, "setWorldMatrix").at(0));
    frame();
    frame();
    EXPECT_FALSE(nearVec3(marvaneElements.debris->position, before));
}

struct RadiusCase
{
    const char* name;
    bool ApplicationObject::*flag;
    int cameraMode; // the path is taken twice a frame except in the classic mode
    long long countsPerFrame;
    float startRadius;
    float radius; // ten frames later
};

// 6000 counts a second: 100 a frame is 60 frames a second, 300 exactly 20, 301 just below.
const RadiusCase radiusCases[] = {
    {"fast: twenty steps of 0.9995", &ApplicationObject::saverMode, 1, 100, 80.0f, 79.20379f},
    {"fast, classic: ten steps", &ApplicationObject::saverMode, 0, 100, 80.0f, 79.60090f},
    {"exactly 20 frames a second", &ApplicationObject::saverMode, 1, 300, 80.0f, 79.20379f},
    {"just below 20: twenty steps of 1.0005", &ApplicationObject::saverMode, 1, 301, 80.0f,
     80.80381f},
    {"never nearer than 75", &ApplicationObject::saverMode, 1, 100, 75.02f, 75.0f},
    {"never farther than 100", &ApplicationObject::saverMode, 1, 1200, 99.98f, 100.0f},
    {"a preview keeps its radius", &ApplicationObject::previewMode, 1, 1200, 80.0f, 80.0f},
};

TEST_F(QuasmirSceneTest, PathRadiusFollowsTheRateOfTheLast64FramesOnlyInSaverMode)
{
    startScene();
    for (const RadiusCase& c : radiusCases) {
        app->saverMode = false;
        app->previewMode = false;
        app.get()->*c.flag = true;
        settings().cameraMode = c.cameraMode;
        countsPerFrame = c.countsPerFrame;
        // A whole ring of frames at this rate first.
        for (int i = 0; i < FrameTimerState::ringSize; ++i)
            frame();
        quasmirNodes.cameraPathRadius = c.startRadius;
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_NEAR(quasmirNodes.cameraPathRadius, c.radius, 1e-3f) << c.name;
        const RecordedCall& camera = *callsNamed("setCamera").back();
        Vec3 unstretched = {camera.numbers[0] / 1.1f, camera.numbers[1], camera.numbers[2]};
        EXPECT_NEAR(length(unstretched), c.radius, 1e-3f) << c.name;
    }
}

struct PathCase
{
    const char* name;
    double sceneTime;
    Vec3 eye;
    float fieldOfView;
};

// pitch = (sin 0.075 t + 1) pi/6 - pi/6, yaw = -0.121593 t, radius 75, x stretched by 1.1.
const PathCase pathCases[] = {
    {"level, widest view", 0.0, {82.5f, 0.0f, 0.0f}, 66.8f},
    {"pitch 20.45 degrees, yaw -1.21593", 10.0, {26.85941f, 26.20321f, -65.89514f}, 64.64663f},
    {"highest: pitch 30 degrees", 20.943951, {-59.17061f, 37.5f, -36.40368f}, 60.76703f},
    {"lowest: pitch -30 degrees", 62.831853, {15.17800f, -37.5f, -63.46936f}, 64.20104f},
    {"yaw -4.86372: the far side in +z", 40.0, {12.40327f, 5.53673f, 73.94054f}, 63.99749f},
    {"four days in", 345678.9, {-51.51728f, 37.40211f, 45.08512f}, 61.12258f},
    {"a sixtieth of a second later",
     345678.9 + 1.0 / 60.0,
     {-51.41522f, 37.40531f, 45.17866f},
     61.12723f},
};

TEST_F(QuasmirSceneTest, PathCirclesOnAStretchedEllipseRisingAndSinkingByThirtyDegrees)
{
    startScene();
    for (const PathCase& c : pathCases) {
        frameTimer.sceneTime = c.sceneTime;
        rasterizer.forgetCalls();
        scene->cameraPath();
        ASSERT_EQ(rasterizer.calls.size(), 1u);
        const std::vector<float>& n = rasterizer.calls[0].numbers;
        const float expected[12] = {c.eye.x, c.eye.y, c.eye.z,       0,    0,           0, 0,
                                    1,       0,       c.fieldOfView, 1.1f, pathFarPlane};
        EXPECT_TRUE(nearFloats(n.data(), expected, 12, 2e-4f)) << c.name;
    }
}

struct BlurCase
{
    int value;
    bool clears;
    float level;
};

// The overlay multiplies the previous frame by (v + 115) / 255.
const BlurCase blurCases[] = {
    {-5, true, 0}, {0, true, 0}, {1, false, 0.454902f}, {85, false, 0.784314f}, {140, false, 1}};

TEST_F(QuasmirSceneTest, MotionBlurDimsThePreviousFrameInsteadOfClearing)
{
    startScene();
    for (const BlurCase& c : blurCases) {
        app->display->motionBlurValue = c.value;
        frame();
        const std::vector<RecordedCall>& calls = rasterizer.calls;
        if (c.clears) {
            EXPECT_EQ(calls[0].describe(), "clear(1, 0, 0, 0, 0, 0, 0)") << c.value;
            continue;
        }
        ASSERT_GE(calls.size(), 5u);
        EXPECT_TRUE(callsNamed("clear").empty()) << c.value;
        EXPECT_EQ(calls[1].describe(), "setBlend(53, 45)") << c.value;
        const Vertex& corner = calls[4].vertices.at(0);
        const float dim[4] = {c.level, c.level, c.level, 1.0f};
        EXPECT_TRUE(nearFloats(&corner.r, dim, 4)) << c.value;
    }
}

TEST_F(QuasmirSceneTest, FrameEndsWithTheOverlayListThenTheScreenFrameAndEndFrame)
{
    app->saverMode = true;
    app->showScreenFrame = true;
    startScene();
    frame();
    const std::vector<std::string> calls = rasterizer.describeCalls();
    ASSERT_GE(calls.size(), 12u);
    // The overlay list's projection, the screen frame, then the end.
    const std::vector<std::string> tail(calls.end() - 12, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "set2DProjection(0, 1, 0, 1, 0, 0)", "disable(103)",
                        "set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(46, 46)", "disable(103)",
                        "beginPrimitives(42)", "drawQuad(4 vertices)", "drawQuad(4 vertices)",
                        "drawQuad(4 vertices)", "drawQuad(4 vertices)", "endPrimitives()",
                        "endFrame()"}));
}

namespace {
// The calls from the marker's last appearance on, with runs of the same call written as
// "call xN".
std::vector<std::string> callRunsFrom(const std::vector<std::string>& calls,
                                      const std::string& marker)
{
    std::vector<std::string> runs;
    int run = 1;
    for (const std::string& call : calls) {
        if (call == marker)
            runs.clear();
        if (!runs.empty() && runs.back().rfind(call, 0) == 0) {
            runs.back() = call + " x" + std::to_string(++run);
            continue;
        }
        run = 1;
        runs.push_back(call);
    }
    return runs;
}
} // namespace

// After the title: the password prompt (its darkening box, its box and bar, its 35 letters in
// the small font and no stars yet in the large one), the frame rate ("60.0" in the small
// font), then the device's description (20 letters in the large font, squeezed to 0.75).
TEST_F(QuasmirSceneTest, FrameEndsWithThePromptThenTheRateThenTheDeviceDescription)
{
    app->saverMode = true;
    app->showDeviceInfo = true;
    app->global->showFramerate = 1;
    startScene();
    new PasswordPrompt(PasswordPrompt::verify, nullptr);
    for (int i = 0; i < 66; ++i) // the rate shows once 64 frames have been counted
        frame();
    EXPECT_EQ(callRunsFrom(rasterizer.describeCalls(), "selectTexture(0, 329, 471)"),
              (std::vector<std::string>{
                  "selectTexture(0, 329, 471)",
                  "beginPrimitives(42)",
                  "drawTexturedQuad(4 vertices)",
                  "endPrimitives()",
                  "set2DProjection(0, 1, 0, 1, 0, 0)",
                  "disable(103)",
                  "setBlend(53, 45)",
                  "beginPrimitives(42)",
                  "drawTexturedQuad(4 vertices)",
                  "endPrimitives()",
                  "setBlend(46, 46)",
                  "beginPrimitives(42)",
                  "drawTexturedQuad(4 vertices) x2",
                  "endPrimitives()",
                  "set2DProjection(0, 1, 0, 1, 0, 0)",
                  "setBlend(46, 46)",
                  "selectTexture(0, 326, 471)",
                  "beginPrimitives(42)",
                  "drawTexturedQuad(4 vertices) x35",
                  "endPrimitives()",
                  "set2DProjection(0, 1, 0, 1, 0, 0)",
                  "setBlend(46, 46)",
                  "selectTexture(0, 313, 471)",
                  "beginPrimitives(42)",
                  "endPrimitives()",
                  "set2DProjection(0, 1, 0, 1, 0, 0)",
                  "setBlend(46, 46)",
                  "selectTexture(0, 326, 471)",
                  "beginPrimitives(42)",
                  "drawTexturedQuad(4 vertices) x4",
                  "endPrimitives()",
                  "setWorldMatrix(0.75, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)",
                  "set2DProjection(0, 1, 0, 1, 0, 0)",
                  "setBlend(46, 46)",
                  "selectTexture(0, 313, 471)",
                  "beginPrimitives(42)",
                  "drawTexturedQuad(4 vertices) x20",
                  "endPrimitives()",
                  "setWorldMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)",
                  "endFrame()",
              }));
}

TEST_F(QuasmirSceneTest, StopFreesTheFieldAndAStartAfterItBuildsAFreshOne)
{
    startScene();
    for (int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(quasmirNodes.starCount, 60);
    scene->stop();
    EXPECT_EQ(quasmirNodes.neighbours, nullptr);
    EXPECT_EQ(quasmirNodes.starCount, 0);
    scene->start(nullptr);
    frame();
    EXPECT_EQ(quasmirNodes.starCount, 60);
    EXPECT_EQ(quasmirNodes.neighbours->usedSlots(), 60);
}
