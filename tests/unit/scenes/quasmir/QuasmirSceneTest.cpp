#include "ChaseCamera.h"
#include "Debris.h"
#include "FieldWobble.h"
#include "NearlyEqual.h"
#include "NodeVectors.h"
#include "NovaMeteor.h"
#include "QuasmirSceneFixture.h"

#include <cmath>

namespace {
constexpr float chaseFarPlane = 65535.0f;
constexpr float pathFarPlane = 65536.0f;
// The nebula's orbit camera has a near plane of its own.
constexpr float sceneNearPlane = 1.1f;

Matrix4 matrixOf(const RecordedCall& call)
{
    Matrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = call.numbers.at(i);
    return m;
}

Matrix4 turnAt(double sceneTime)
{
    float a = static_cast<float>(sceneTime) * -0.435f;
    Matrix4 r = identityMatrix();
    r.m[0] = std::cos(a);
    r.m[2] = std::sin(a);
    r.m[8] = -std::sin(a);
    r.m[10] = std::cos(a);
    return r;
}

// The far plane of each setCamera call of the frame: it tells the path from the chase camera.
std::vector<float> cameraFarPlanes(const std::vector<const RecordedCall*>& cameras)
{
    std::vector<float> planes;
    for (const RecordedCall* c : cameras)
        planes.push_back(c->numbers.at(11));
    return planes;
}

// The texture ids selected between two calls, by index.
std::vector<float> texturesBetween(const std::vector<RecordedCall>& calls, size_t from, size_t to)
{
    std::vector<float> ids;
    for (size_t i = from; i < to; ++i) {
        if (calls[i].name == "selectTexture")
            ids.push_back(calls[i].numbers.at(1));
    }
    return ids;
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
} // namespace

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
    int logoSelections = 0;
    for (const RecordedCall* call : callsNamed("selectTexture"))
        logoSelections += call->numbers.at(1) == 329.0f ? 1 : 0;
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

TEST_F(QuasmirSceneTest, FrameRunsTheDriversUnderTheTurnThenTheWobbleThenNoWorldMatrix)
{
    startScene();
    frame();
    const std::vector<RecordedCall>& calls = rasterizer.calls;
    EXPECT_EQ(calls.front().describe(), "clear(1, 0, 0, 0, 0, 0, 0)");
    std::vector<size_t> worlds = indicesOf(calls, "setWorldMatrix");
    ASSERT_EQ(worlds.size(), 3u);
    std::vector<size_t> dither;
    for (size_t i : indicesOf(calls, "disable"))
        if (calls[i].numbers.at(0) == 111.0f)
            dither.push_back(i);
    ASSERT_EQ(dither.size(), 1u);
    EXPECT_LT(dither[0], worlds[0]);
    EXPECT_EQ(calls[dither[0] + 1].name, "setCamera");

    Matrix4 turn = turnAt(frameTimer.sceneTime);
    Matrix4 wobble = wobbleMatrix();
    Matrix4 rocked;
    matrixMultiply(&rocked, &wobble, &turn);
    EXPECT_TRUE(nearMatrix(matrixOf(calls[worlds[0]]), turn));
    EXPECT_TRUE(nearMatrix(matrixOf(calls[worlds[1]]), rocked));
    EXPECT_TRUE(nearMatrix(matrixOf(calls[worlds[2]]), identityMatrix()));
    // Sparks, supernovae (glow and flash), pulses, stars (halo and core).
    EXPECT_EQ(texturesBetween(calls, worlds[0], worlds[1]),
              (std::vector<float>{201, 104, 203, 200, 104, 203}));
    // Trails, shock ring, jets, star disk, disk, flashes.
    EXPECT_EQ(texturesBetween(calls, worlds[1], worlds[2]),
              (std::vector<float>{200, 104, 201, 202, 202, 203}));
    EXPECT_EQ(calls.back().name, "endFrame");
}

TEST_F(QuasmirSceneTest, ModeZeroDrawsTheBlackHoleWithoutTheWobble)
{
    settings().quasmirMode = 0;
    startScene();
    frame();
    std::vector<size_t> worlds = indicesOf(rasterizer.calls, "setWorldMatrix");
    ASSERT_EQ(worlds.size(), 3u);
    EXPECT_TRUE(
        nearMatrix(matrixOf(rasterizer.calls[worlds[1]]), matrixOf(rasterizer.calls[worlds[0]])));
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
    std::vector<float> farPlanes; // of the path or the chase camera, for the sky and the stars
};

const CameraCase cameraCases[] = {
    {"mode 1 never follows a meteor", 1, true, {pathFarPlane, pathFarPlane}},
    {"mode 2 follows the meteor", 2, true, {chaseFarPlane, chaseFarPlane}},
    {"mode 2 with nothing to chase takes the path", 2, false, {pathFarPlane, pathFarPlane}},
    {"mode 0: the stars from the chase camera", 0, true, {chaseFarPlane}},
    {"mode 0: the stars from the path", 0, false, {pathFarPlane}},
};

TEST_F(QuasmirSceneTest, CameraModeDecidesBetweenThePathAndTheChaseCamera)
{
    for (const CameraCase& c : cameraCases) {
        settings().cameraMode = c.cameraMode;
        startScene();
        if (c.chasing) {
            new NovaMeteor({30, 0, 0});
            quasmirNodes.chaseCamera->position = {300, 0, 0};
        }
        frame();
        std::vector<const RecordedCall*> cameras;
        for (const RecordedCall* call : callsNamed("setCamera")) {
            if (call->numbers.at(10) == sceneNearPlane)
                cameras.push_back(call);
        }
        EXPECT_EQ(cameraFarPlanes(cameras), c.farPlanes) << c.name;
        scene->stop();
        scene.reset();
        resetQuasmirNodes();
        resetMarvaneElements();
    }
}

TEST_F(QuasmirSceneTest, ChaseCameraAtTheCentreGivesWayToThePath)
{
    settings().cameraMode = 2;
    startScene();
    new NovaMeteor({30, 0, 0});
    quasmirNodes.chaseCamera->position = {0.5f, 0, 0};
    scene->setQuasmirCamera();
    EXPECT_EQ(rasterizer.calls.back().numbers.at(11), pathFarPlane);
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
    EXPECT_EQ(callsNamed("setParameter").size(), 1u);
    frame();
    frame();
    EXPECT_FALSE(nearVec3(marvaneElements.debris->position, before));
}

struct RadiusCase
{
    const char* name;
    bool ApplicationObject::*flag;
    long long countsPerFrame;
    int frames;
    float radius;
};

const RadiusCase radiusCases[] = {
    {"a fast saver keeps the nearest path", &ApplicationObject::saverMode, 100, 300, 75.0f},
    {"a slow saver drifts out to 100", &ApplicationObject::saverMode, 1200, 1000, 100.0f},
    {"a preview stays at 75 however slow", &ApplicationObject::previewMode, 1200, 1000, 75.0f},
};

TEST_F(QuasmirSceneTest, PathRadiusFollowsTheFrameRateOnlyInSaverMode)
{
    for (const RadiusCase& c : radiusCases) {
        app->saverMode = false;
        app->previewMode = false;
        app.get()->*c.flag = true;
        countsPerFrame = c.countsPerFrame;
        quasmirNodes.cameraPathRadius = 75.0f;
        startScene();
        for (int i = 0; i < c.frames; ++i)
            frame();
        EXPECT_FLOAT_EQ(quasmirNodes.cameraPathRadius, c.radius) << c.name;
        const RecordedCall& camera = *callsNamed("setCamera").back();
        Vec3 unstretched = {camera.numbers[0] / 1.1f, camera.numbers[1], camera.numbers[2]};
        EXPECT_NEAR(length(unstretched), c.radius, 1e-3f) << c.name;
        scene->stop();
        scene.reset();
        resetQuasmirNodes();
        resetMarvaneElements();
    }
}

TEST_F(QuasmirSceneTest, PathFieldOfViewSwingsWithTheYawBetweenSixtyAndSixtySeven)
{
    startScene();
    for (double t : {0.0, 10.0, 25.8, 40.0, 51.7}) {
        frameTimer.sceneTime = t;
        rasterizer.forgetCalls();
        scene->cameraPath();
        const RecordedCall& camera = rasterizer.calls.back();
        float yaw = -0.121593f * static_cast<float>(t);
        EXPECT_NEAR(camera.numbers.at(9), 3.3f * std::cos(yaw) + 63.5f, 1e-3f) << t;
        EXPECT_NEAR(camera.numbers.at(10), 1.1f, 1e-6f);
    }
}

TEST_F(QuasmirSceneTest, MotionBlurDimsThePreviousFrameInsteadOfClearing)
{
    app->display->motionBlurValue = 85;
    startScene();
    frame();
    EXPECT_TRUE(callsNamed("clear").empty());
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
