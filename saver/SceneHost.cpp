/*
 * Runs the setup and teardown shared by both scene runners. startScene records the window in the
 * registry, applies process priority and colour gain, builds tables, starts music and then opens
 * the rasterizer; stopScene frees the music and closes the rasterizer only if it was opened. Typed
 * keys adjust the frame timer's speed or flip the display toggles, and requestClose routes an exit
 * through the desktop password when one is set. The three draw helpers add the device text, the
 * screen frame and the overlay elements at the end of a frame.
 */
#include "SceneHost.h"

#include "ApplicationObject.h"
#include "CdAudioPlayer.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "OverlayList.h"
#include "PasswordPrompt.h"
#include "ProcessPriority.h"
#include "RasterizerBase.h"
#include "RegistryKey.h"
#include "SceneElement.h"
#include "SinCosTables.h"
#include "SystemPassword.h"
#include "WinampPlayer.h"
#include "WindowsVersion.h"

#include <cstdio>

namespace {
constexpr const char* sceneWindowValueName = "HWND";
constexpr float fastestSpeed = 2.5f;
constexpr float slowestSpeed = 0.2f;
constexpr float speedUpStep = 1.05f;
constexpr float slowDownStep = 0.95f;
constexpr int descriptionFont = 313;
constexpr float descriptionBottomOffset = -20.0f;
constexpr float descriptionWidthScale = 0.75f;
constexpr float frameThickness = 4.0f;
constexpr float frameBrightness = 0.2f;
constexpr float resizedBannerSize = 64.0f;
constexpr float starSizeShrink = 0.00992f;
constexpr float cellSizeShrink = 0.00991f;

enum MusicOption
{
    musicFromCd = 1,
    musicFromWinamp = 2,
};

enum PasswordScheme
{
    ownPassword = 0,
    systemPassword = 1,
};

// Valid only while ApplicationObject::current points at the run's object.
ApplicationObject& app()
{
    return *ApplicationObject::current;
}

// Outside the group's checksum: the value only tells a new instance where the running one is.
void storeSceneWindow(HWND window)
{
    // snprintf cuts an overlong base path instead of writing past the buffer.
    char path[SettingsGroup::pathSize];
    std::snprintf(path, sizeof path, "%s\\Global", settingsBasePath);
    RegistryKey key(false);
    if (key.createPath(path))
        key.writeDword(sceneWindowValueName, static_cast<int>(reinterpret_cast<INT_PTR>(window)));
    key.close();
}

void applyPriority()
{
    int level = priorityLevel(app().saverMode, app().global->priority);
    SetPriorityClass(GetCurrentProcess(), priorityClassFor(level));
}

void applyColourGain(RasterizerBase& rasterizer)
{
    const DisplaySettings& display = *app().display;
    // colourGain is process-wide; with motion blur on it is halved, so a gamma value of 1.2
    // becomes 0.6.
    colourGain = display.gammaCorrectionValue;
    if (display.motionBlurValue > 0)
        colourGain *= 0.5f;
    // The plug-in's text would otherwise follow the plug-in's own, never-set copy of the gain.
    rasterizer.textGain = &colourGain;
}

Matrix4 diagonal(float x, float y, float z, float w)
{
    Matrix4 m = {};
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    m.m[15] = w;
    return m;
}

Vertex frameCorner(float x, float y, float grey)
{
    return {x, y, 0.0f, grey, grey, grey, 1.0f, 0.0f, 0.0f};
}
} // namespace

SceneHost::SceneHost(RasterizerBase* rasterizer) : rasterizer(rasterizer) {}

// A scene deleted without its stop still silences its music.
SceneHost::~SceneHost()
{
    delete musicPlayer;
}

bool SceneHost::onKey(int character)
{
    // Speed is multiplied, not stepped: from 1.0, the 19th '+' reaches the 2.5 ceiling and the
    // 32nd '-' the 0.2 floor.
    float& speed = frameTimer.timeSpeed;
    switch (character) {
    case '+':
        speed *= speedUpStep;
        if (speed > fastestSpeed)
            speed = fastestSpeed;
        return true;
    case '-':
        speed *= slowDownStep;
        if (speed < slowestSpeed)
            speed = slowestSpeed;
        return true;
    case 'G':
    case 'g':
        app().showScreenFrame = !app().showScreenFrame;
        return true;
    case 'R':
    case 'r':
        app().showDeviceInfo = !app().showDeviceInfo;
        return true;
    default:
        return false;
    }
}

void SceneHost::start(HWND window)
{
    startScene(window);
}

void SceneHost::stop()
{
    stopScene();
}

void SceneHost::frame(HWND, HDC) {}

void SceneHost::requestClose(HWND window)
{
    // Without a desktop password there is nothing to check, so the window closes at once.
    if (isWindowsNT() || !desktopPasswordOn()) {
        DestroyWindow(window);
        return;
    }
    // A close request ends the suspended state before any prompt is shown.
    suspended = false;
    switch (app().global->passwordProtectionScheme) {
    case ownPassword:
        // One prompt at a time; a password change has its own.
        if (!overlayList.head && !app().passwordChangeMode)
            new PasswordPrompt(PasswordPrompt::verify, window);
        break;
    case systemPassword:
        // The system's dialog needs the screen.
        rasterizer->setPassThrough(true);
        if (verifySystemPassword(window))
            DestroyWindow(window);
        else
            rasterizer->setPassThrough(false);
        break;
    default:
        break;
    }
}

void SceneHost::changeSystemPassword(HWND window)
{
    ::changeSystemPassword(window);
}

bool SceneHost::isSuspended()
{
    return suspended;
}

void SceneHost::setSuspended(bool on)
{
    suspended = on;
    // Before the rasterizer is open the flag is only recorded; startScene applies it right after
    // open.
    if (on && opened)
        rasterizer->setPassThrough(true);
}

void SceneHost::resize(int width, int height)
{
    // Only when a credits banner exists.
    if (SceneElement* banner = marvaneElements.creditsBanners)
        banner->size = resizedBannerSize;
    rasterizer->setViewport(0, 0, width, height);
}

void SceneHost::shrinkSizes()
{
    // Multiplies on every call, so calls compound: a star size of 100 becomes 0.992, then about
    // 0.0098.
    app().quasmir->starSize *= starSizeShrink;
    app().marvaneScene->cellSize *= cellSizeShrink;
}

bool SceneHost::startScene(HWND window)
{
    storeSceneWindow(window);
    applyPriority();
    applyColourGain(*rasterizer);
    buildSinCosTables();
    resetFrameTimes();
    // Music plays in saver mode, and in configure mode only when the settings ask for playback;
    // other modes get none.
    if (app().saverMode || (app().configureMode && app().audio->settingsMusicPlayback != 0))
        startMusic(window);
    // A box or a wait of the music serves the window's messages: it may have been destroyed.
    if (window && !IsWindow(window))
        return false;
    // An open that fails half-way is still closed.
    opened = true;
    rasterizer->open(window);
    if (suspended)
        rasterizer->setPassThrough(true);
    if (app().passwordChangeMode)
        new PasswordPrompt(PasswordPrompt::newPassword, window);
    return true;
}

void SceneHost::stopScene()
{
    // Deleting null does nothing, and opened is cleared, so a second stop closes nothing twice.
    delete musicPlayer;
    musicPlayer = nullptr;
    if (opened)
        rasterizer->close();
    opened = false;
}

void SceneHost::startMusic(HWND window)
{
    const AudioSettings& audio = *app().audio;
    switch (audio.option) {
    case musicFromCd:
        musicPlayer = new CdAudioPlayer(audio.cdRepeat != 0, audio.cdRandom != 0, window);
        break;
    case musicFromWinamp:
        musicPlayer =
            new WinampPlayer(audio.winampPlaylist, static_cast<float>(audio.winampVolume));
        break;
    default:
        // Any other option leaves musicPlayer null and plays nothing.
        return;
    }
    // play runs before the window check: the Winamp player fades in over eleven 100 ms steps, so
    // with volume 200 it sets 0, 20, ... 200.
    musicPlayer->play();
}

void SceneHost::drawOverlay()
{
    if (!app().saverMode || !app().showDeviceInfo)
        return;
    const char* description = rasterizer->getDescription();
    if (!description)
        return;
    // The text is narrowed to three quarters of its width, and the identity is restored afterwards
    // so later drawing is not scaled.
    rasterizer->setWorldMatrix(diagonal(descriptionWidthScale, 1.0f, 1.0f, 1.0f));
    rasterizer->drawTextDefault(descriptionFont, 0.0f, descriptionBottomOffset, description);
    rasterizer->setWorldMatrix(diagonal(1.0f, 1.0f, 1.0f, 1.0f));
}

void SceneHost::drawScreenFrame()
{
    if (!app().saverMode || !app().showScreenFrame)
        return;
    RasterizerBase& r = *rasterizer;
    r.set2DProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    r.setBlend(BlendOne, BlendOne);
    r.disable(FeatureTexture2D);
    const float w = r.viewportWidth;
    const float h = r.viewportHeight;
    const float t = frameThickness;
    // Additive blending brightens what lies underneath: at gain 1.0 each edge adds 0.2 to every
    // channel.
    const float grey = frameBrightness * colourGain;
    // Top, bottom, left and right edges, each corner in drawing order.
    const Vertex edges[4][4] = {
        {frameCorner(0, 0, grey), frameCorner(w, 0, grey), frameCorner(w, t, grey),
         frameCorner(0, t, grey)},
        {frameCorner(0, h, grey), frameCorner(w, h, grey), frameCorner(w, h - t, grey),
         frameCorner(0, h - t, grey)},
        {frameCorner(0, t, grey), frameCorner(t, t, grey), frameCorner(t, h - t, grey),
         frameCorner(0, h - t, grey)},
        {frameCorner(w, t, grey), frameCorner(w - t, t, grey), frameCorner(w - t, h - t, grey),
         frameCorner(w, h - t, grey)},
    };
    r.beginPrimitives(PrimitiveQuads);
    for (const auto& quad : edges)
        r.drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
    r.endPrimitives();
}

void SceneHost::drawOverlayElements()
{
    rasterizer->set2DProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    rasterizer->disable(FeatureTexture2D);
    // Each element draws and then updates; dead ones are unlinked only after the walk, so the loop
    // never follows a removed link.
    for (SceneElement* element = overlayList.head; element; element = element->next) {
        element->draw(rasterizer);
        element->update();
    }
    if (overlayList.head)
        pruneDead(&overlayList.head);
}
