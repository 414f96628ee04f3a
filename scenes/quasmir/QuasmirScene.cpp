#include "QuasmirScene.h"

#include "ApplicationObject.h"
#include "ChaseCamera.h"
#include "CreditsBanner.h"
#include "Debris.h"
#include "FieldWobble.h"
#include "FrameTimer.h"
#include "Nebula.h"
#include "NeighbourTable.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"
#include "ShockParticle.h"
#include "StarField.h"
#include "TitleLogo.h"

#include <cmath>
#include <new>

namespace {
struct TextureLoad
{
    int id;
    int mipMode;
};

constexpr int wholeMipChain = 0;
constexpr TextureLoad sceneTextures[] = {
    {104, wholeMipChain}, {200, wholeMipChain},  {202, wholeMipChain},  {203, wholeMipChain},
    {201, wholeMipChain}, {108, MipSingleLevel}, {329, MipSingleLevel},
};

constexpr int randomMode = 2;
constexpr int quasmirLogoTexture = 329;
constexpr int debrisCount = 60;
constexpr int smallFont = 326;
constexpr float blurBase = 115.0f;

// "Camera Mode": classic shows the sky from the nebula's orbit camera and the field from the
// path; orbiting shows both from the path; any other value also tracks meteors.
constexpr int classicCameraMode = 0;
constexpr int orbitingCameraMode = 1;
constexpr float chaseFieldOfView = 50.0f;
constexpr float nearPlane = 1.1f;
constexpr float chaseFarPlane = 65535.0f;
constexpr float pathFarPlane = 65536.0f;
constexpr float chaseCameraAway = 1.0f;

constexpr double pi = 3.14159265358979323846;
constexpr double pitchRate = 0.075;
constexpr double yawRate = -0.121593;
constexpr double pathStretch = 1.1;
constexpr float fastFrameRate = 20.0f;
constexpr float drawInStep = 0.9995f;
constexpr float driftOutStep = 1.0005f;
constexpr float nearestPath = 75.0f;
constexpr float farthestPath = 100.0f;

ApplicationObject& app()
{
    return *ApplicationObject::current;
}

// A fast machine draws the camera in to 75, a slow one lets it drift out to 100.
void adaptPathRadius()
{
    float& radius = quasmirNodes.cameraPathRadius;
    radius *= averageFrameRate() >= fastFrameRate ? drawInStep : driftOutStep;
    if (radius >= farthestPath)
        radius = farthestPath;
    if (radius <= nearestPath)
        radius = nearestPath;
}
} // namespace

QuasmirScene::QuasmirScene(RasterizerBase* rasterizer) : SceneHost(rasterizer) {}

QuasmirScene::~QuasmirScene() = default;

void QuasmirScene::start(HWND window)
{
    if (!startScene(window))
        return;
    QuasmirSettings& settings = *app().quasmir;
    if (settings.quasmirMode == randomMode)
        settings.quasmirMode = sceneRand() & 1;
    loadTextures();
    buildRingDirections();
    nebula = std::make_unique<Nebula>(rasterizer);
    deleteStarField();
    quasmirNodes.neighbours = new NeighbourTable;
    createElements();
    startTimer(settings.speedOfTime);
    // Builds the small font before the first frame needs it.
    rasterizer->drawTextDefault(smallFont, 0.0f, 0.0f, " ");
}

void QuasmirScene::loadTextures()
{
    for (const TextureLoad& t : sceneTextures)
        rasterizer->loadJpegTextureResource(t.id, t.mipMode, WrapClamp, WrapClamp, FilterLinear,
                                            FilterNearestMipmapLinear);
}

void QuasmirScene::createElements()
{
    if (!app().previewMode)
        new (std::nothrow) CreditsBanner;
    new (std::nothrow) TitleLogo(rasterizer, quasmirLogoTexture);
    for (int i = 0; i < debrisCount; ++i)
        new (std::nothrow) Debris;
}

// The stars are registered in the table, so they go with it.
void QuasmirScene::stop()
{
    deleteStarField();
    nebula.reset();
    stopScene();
}

void QuasmirScene::frame(HWND, HDC)
{
    tickTimer();
    clearOrDim();
    if (app().quasmir->cameraMode == classicCameraMode)
        nebula->orbitCamera();
    else
        setQuasmirCamera();
    nebula->drawNebula();
    rasterizer->disable(FeatureDither);
    setQuasmirCamera();
    if (quasmirNodes.chaseCamera)
        frameDebris(rasterizer);
    drawStarField();
    updateChaseCamera();
    frameCreditsBanners(rasterizer);
    if (!app().passwordChangeMode)
        frameTitleLogos(rasterizer);
    drawOverlayElements();
    drawFrameRate(rasterizer);
    drawOverlay();
    drawScreenFrame();
    rasterizer->endFrame();
}

// The field turns about the vertical axis; the black hole's matter also rocks with the wobble.
void QuasmirScene::drawStarField()
{
    Matrix4 turn = fieldRotation();
    Matrix4 wobble;
    if (app().quasmir->quasmirMode != 0)
        wobble = wobbleMatrix();
    else
        setIdentity(&wobble);
    rasterizer->setWorldMatrix(turn);
    frameFieldNodes(rasterizer);
    Matrix4 rocked;
    matrixMultiply(&rocked, &wobble, &turn);
    rasterizer->setWorldMatrix(rocked);
    frameBlackHoleNodes(rasterizer);
    Matrix4 identity;
    setIdentity(&identity);
    rasterizer->setWorldMatrix(identity);
}

// With motion blur the previous frame is dimmed instead of cleared.
void QuasmirScene::clearOrDim()
{
    int blur = app().display->motionBlurValue;
    if (blur < 1) {
        rasterizer->clear(true, 0.0f, 0.0f, 0.0f, 0.0f, false, 0.0f);
        return;
    }
    float level = (static_cast<float>(blur) + blurBase) / 255.0f;
    const Colour dim = {level, level, level, 1.0f};
    rasterizer->drawMotionBlurOverlay(&dim);
}

// A meteor carries a camera in every mode, but only the tracking mode looks through it.
void QuasmirScene::setQuasmirCamera()
{
    const ChaseCamera* chase = quasmirNodes.chaseCamera;
    int mode = app().quasmir->cameraMode;
    if (mode != classicCameraMode && mode != orbitingCameraMode && chase &&
        length(chase->position) > chaseCameraAway) {
        chaseCameraView(&cameraEye, &cameraTarget, &cameraUp);
        rasterizer->setCamera(&cameraEye, &cameraTarget, &cameraUp, chaseFieldOfView, nearPlane,
                              chaseFarPlane);
        return;
    }
    cameraPath();
}

// An ellipse stretched along x, rising and sinking by up to 30 degrees; the field of view
// swings with the yaw. The angles are worked out in double, as the scene time grows too large
// for a float after days of running.
void QuasmirScene::cameraPath()
{
    double t = frameTimer.sceneTime;
    double pitch = (std::sin(pitchRate * t) + 1.0) * pi / 6.0 - pi / 6.0;
    double yaw = yawRate * t;
    if (app().saverMode)
        adaptPathRadius();
    double radius = quasmirNodes.cameraPathRadius;
    double c = std::cos(pitch) * radius;
    double x = c * std::cos(yaw) * pathStretch;
    cameraEye = {static_cast<float>(x), static_cast<float>(std::sin(pitch) * radius),
                 static_cast<float>(c * std::sin(yaw))};
    cameraTarget = {0.0f, 0.0f, 0.0f};
    cameraUp = {0.0f, 1.0f, 0.0f};
    float fieldOfView = static_cast<float>(3.0 * x / c + 63.5);
    rasterizer->setCamera(&cameraEye, &cameraTarget, &cameraUp, fieldOfView, nearPlane,
                          pathFarPlane);
}
