/*
 * Runs the Marvane scene: start loads textures, builds the nebula and the elements from the
 * settings, then starts the clock; each frame ticks the clock, clears or dims, draws the nebula
 * with a sky camera, walks every element class with a wider camera, and draws the overlays.
 */
#include "MarvaneScene.h"

#include "ApplicationObject.h"
#include "CreatureTracker.h"
#include "CreditsBanner.h"
#include "Debris.h"
#include "ElementSnapshot.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "MarvaneWalkers.h"
#include "Meteor.h"
#include "Nebula.h"
#include "RasterizerBase.h"
#include "Spinner.h"
#include "TitleLogo.h"
#include "Trailer.h"
#include "Tubifex.h"
#include "Worm.h"

#include <algorithm>
#include <new>

namespace {
struct TextureLoad
{
    int id;
    int mipMode;
};

constexpr int wholeMipChain = 0;
constexpr TextureLoad sceneTextures[] = {
    {104, wholeMipChain}, {202, wholeMipChain}, {203, wholeMipChain},  {107, wholeMipChain},
    {200, wholeMipChain}, {201, wholeMipChain}, {108, MipSingleLevel}, {328, MipSingleLevel},
};

constexpr int marvaneLogoTexture = 328;
constexpr int smallFont = 326;
constexpr float staticCameraCellScale = 0.75f;
constexpr Vec3 staticEye = {9.0f, 20.0f, 60.0f};
constexpr Vec3 sceneCentre = {0.0f, 0.0f, 0.0f};
constexpr Vec3 worldUp = {0.0f, 1.0f, 0.0f};
constexpr float nearPlane = 1.0f;
constexpr float skyFieldOfView = 60.0f;
constexpr float skyFarPlane = 15100.0f;
constexpr float elementFieldOfView = 110.0f;
constexpr float elementFarPlane = 5100.0f;
constexpr float blurBase = 115.0f;

ApplicationObject& app()
{
    return *ApplicationObject::current;
}

// No list may outgrow the neighbour snapshots, whatever the registry holds.
template <class Element> void create(int count)
{
    // A registry count of 5000 becomes 2048; zero or negative creates none.
    count = std::min(count, ElementSnapshot::capacity);
    for (int i = 0; i < count; ++i)
        new (std::nothrow) Element;
}
} // namespace

MarvaneScene::MarvaneScene(RasterizerBase* rasterizer) : SceneHost(rasterizer) {}

MarvaneScene::~MarvaneScene() = default;

void MarvaneScene::start(HWND window)
{
    if (!startScene(window))
        return;
    MarvaneSceneSettings& settings = *app().marvaneScene;
    // The settings object itself is changed: a cell size of 40 becomes 30.
    if (settings.staticCamera == 0)
        settings.cellSize *= staticCameraCellScale;
    loadTextures();
    nebula = std::make_unique<Nebula>(rasterizer);
    createElements();
    // Started last, so texture and element set-up time is not counted in the first frame's delta.
    startTimer(settings.speedOfTime);
    // Builds the small font before the first frame needs it.
    rasterizer->drawTextDefault(smallFont, 0.0f, 0.0f, " ");
}

void MarvaneScene::loadTextures()
{
    for (const TextureLoad& t : sceneTextures)
        rasterizer->loadJpegTextureResource(t.id, t.mipMode, WrapClamp, WrapClamp, FilterLinear,
                                            FilterNearestMipmapLinear);
}

void MarvaneScene::createElements()
{
    const MarvaneSceneSettings& settings = *app().marvaneScene;
    create<Trailer>(settings.trailers);
    create<Worm>(settings.worms);
    create<Spinner>(settings.spinners);
    create<Debris>(settings.debris);
    create<Meteor>(settings.meteors);
    create<Tubifex>(settings.tubifex);
    new (std::nothrow) CreatureTracker;
    // The tracker is always made; the logo only outside password change mode, the banner only
    // outside preview.
    if (!app().passwordChangeMode)
        new (std::nothrow) TitleLogo(rasterizer, marvaneLogoTexture);
    if (!app().previewMode)
        new (std::nothrow) CreditsBanner;
}

void MarvaneScene::frame(HWND, HDC)
{
    // Ticked first, so every element of this frame moves by the same frameDelta.
    tickTimer();
    clearOrDim();
    if (app().marvaneScene->staticCamera != 0)
        nebula->orbitCamera();
    else
        setSceneCamera(true);
    nebula->drawNebula();
    // The element pass uses a wider view and a nearer far plane than the sky pass.
    setSceneCamera(false);
    rasterizer->disable(FeatureDither);
    walkMarvaneElements(rasterizer);
    drawFrameRate(rasterizer);
    drawOverlay();
    drawScreenFrame();
    drawOverlayElements();
    rasterizer->endFrame();
}

// With motion blur the previous frame is dimmed instead of cleared.
void MarvaneScene::clearOrDim()
{
    int blur = app().display->motionBlurValue;
    if (blur <= 0) {
        rasterizer->clear(true, 0.0f, 0.0f, 0.0f, 0.0f, false, 0.0f);
        return;
    }
    // A blur value of 40 dims to (40 + 115) / 255, about 0.61.
    float level = (static_cast<float>(blur) + blurBase) / 255.0f;
    const Colour dim = {level, level, level, 1.0f};
    rasterizer->drawMotionBlurOverlay(&dim);
}

void MarvaneScene::setSceneCamera(bool skyPass)
{
    Vec3 eye = staticEye;
    Vec3 target = sceneCentre;
    Vec3 up = worldUp;
    const SceneElement* tracker = marvaneElements.creatureTrackers;
    // The head of the tracker list is the newest tracker; without one the fixed eye remains.
    if (app().marvaneScene->staticCamera == 0 && tracker)
        trackerView(*static_cast<const CreatureTracker*>(tracker), &eye, &target, &up);
    rasterizer->setCamera(&eye, &target, &up, skyPass ? skyFieldOfView : elementFieldOfView,
                          nearPlane, skyPass ? skyFarPlane : elementFarPlane);
}
