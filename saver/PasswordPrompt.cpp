/*
 * Draws and drives the in-scene password box, which links itself at the head of the overlay list
 * on construction. Each frame update ages it and, late in its life, fades it; typed lines either
 * verify against the stored digest or go through a two-entry new-password exchange. A matching
 * verify destroys the saver window, while any other outcome is shown for two seconds before
 * fading. Once faded or past its lifetime, a verify prompt marks itself dead and a new-password
 * prompt posts a quit.
 */
#include "PasswordPrompt.h"

#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "OverlayList.h"
#include "PasswordHash.h"
#include "RasterizerBase.h"
#include "Vertex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* verifyText = "Please enter your Marvane password:";
constexpr const char* newPasswordText = "Please enter new Marvane password:";
constexpr const char* confirmText = "Confirm new Marvane password:";
constexpr const char* incorrectText = "Incorrect! Please try again.";
constexpr const char* changedText = "Password changed...";

constexpr int promptFont = 326;
constexpr int starFont = 313;
constexpr float boxHalfWidth = 160.0f;
constexpr float boxHalfHeight = 32.0f;
constexpr float barWidthScale = 0.9f;
constexpr float barHeightScale = 0.33f;
constexpr float barDrop = 6.0f;
constexpr float textRise = boxHalfHeight + 2.0f;
constexpr float starsLeft = -134.4f;
constexpr float starsDrop = -9.0f;
constexpr float darkening = 0.2f;
constexpr float fadeStart = 0.9f;
constexpr float fadeFactor = 0.925f;
constexpr float faintestBlue = 1.0f / 17.0f;
// After a finished line the prompt fades two seconds later.
constexpr float secondsBeforeFade = 2.0f;
constexpr int maximumStars = 31;

// The current application object must be set whenever a line is checked or a new password stored.
ApplicationObject& app()
{
    return *ApplicationObject::current;
}

Colour initialBox()
{
    return {0.33f, 0.33f, 0.5f, colourGain};
}

void fade(Colour& colour)
{
    colour.r *= fadeFactor;
    colour.g *= fadeFactor;
    colour.b *= fadeFactor;
}

// The box is added to the screen whatever its alpha, so the brightness gain that the alpha
// carries goes into the colour.
Vertex corner(float x, float y, const Colour& c)
{
    Vertex vertex = {};
    const Vec3 position = {x, y, 0.0f};
    vertexFromColour(&vertex, &position, &c);
    return vertex;
}

void drawBox(RasterizerBase& r, float cx, float cy, float halfWidth, float halfHeight,
             const Colour& colour)
{
    Vertex a = corner(cx - halfWidth, cy + halfHeight, colour);
    Vertex b = corner(cx + halfWidth, cy + halfHeight, colour);
    Vertex c = corner(cx + halfWidth, cy - halfHeight, colour);
    Vertex d = corner(cx - halfWidth, cy - halfHeight, colour);
    r.drawTexturedQuad(&a, &b, &c, &d);
}
} // namespace

PasswordPrompt::PasswordPrompt(int mode, HWND window)
    : box(initialBox()), mode(mode), prompt(mode == verify ? verifyText : newPasswordText),
      textColour1{1.0f, 1.0f, 1.0f, colourGain}, textColour2{0.5f, 1.0f, 1.0f, colourGain},
      window(window)
{
    // Set per instance: the fade start (0.9 of it, 18 of 20 seconds) and showOutcome's timing both
    // follow it.
    lifetime = lifetimeSeconds;
    linkInto(overlayList.head);
}

void PasswordPrompt::update()
{
    age += frameTimer.frameDelta;
    // The fade is per frame, not per second, so its speed follows the frame rate: a fresh box's
    // blue of 0.5 falls below 1/17 after 28 frames at 0.925 each.
    if (age > fadeStart * lifetime) {
        fade(box);
        fade(textColour1);
        fade(textColour2);
    }
    // Blue is the test of visibility; an outcome box, whose blue is 0.2, drops below 1/17 after 16
    // faded frames.
    if (box.b >= faintestBlue && age <= lifetime)
        return;
    // A verify prompt only disappears and the saver goes on; a new-password prompt ends the run
    // with it.
    if (mode == verify)
        dead = true;
    else
        PostQuitMessage(0);
}

void PasswordPrompt::draw(RasterizerBase* rasterizer)
{
    RasterizerBase& r = *rasterizer;
    const float cx = r.viewportWidth / 2.0f;
    const float cy = r.viewportHeight / 2.0f;
    const float barY = cy + barDrop;
    // Darken what lies beneath to a fifth, then add the frame and the input bar.
    r.setBlend(BlendDestinationColour, BlendZero);
    r.beginPrimitives(PrimitiveQuads);
    drawBox(r, cx, cy, boxHalfWidth, boxHalfHeight, {darkening, darkening, darkening, 1.0f});
    r.endPrimitives();
    r.setBlend(BlendOne, BlendOne);
    r.beginPrimitives(PrimitiveQuads);
    drawBox(r, cx, cy, boxHalfWidth, boxHalfHeight, box);
    // The input bar sits 6 units below centre with half-extents of 144 by about 10.6 (0.9 of 160
    // and 0.33 of 32).
    drawBox(r, cx, barY, barWidthScale * boxHalfWidth, barHeightScale * boxHalfHeight, box);
    r.endPrimitives();
    const Colour& t1 = textColour1;
    const Colour& t2 = textColour2;
    // The prompt line sits 34 units from the bar (the box's half-height plus 2), in both text
    // colours, which fade with the box.
    r.drawTextCentred(promptFont, barY - textRise, prompt, t1.r, t1.g, t1.b, t1.a, t2.r, t2.g, t2.b,
                      t2.a);
    // Once the exchange is done only the outcome text remains, with no stars.
    if (stage == done)
        return;
    char stars[maximumStars + 1] = {};
    // One star per typed character, capped at 31 so the buffer keeps its terminating zero.
    int count = std::min(static_cast<int>(std::strlen(lineText())), maximumStars);
    std::fill(stars, stars + count, '*');
    r.drawText(starFont, cx + starsLeft, barY + starsDrop, stars, t1.r, t1.g, t1.b, t1.a, t2.r,
               t2.g, t2.b, t2.a);
}

// While a prompt lives keys never close the saver; each one restarts its 20 seconds.
bool PasswordPrompt::onKey(int)
{
    // A finished new-password prompt ignores keys so that its outcome fades and the run ends; the
    // key is still reported as taken.
    if (mode == newPassword && stage == done)
        return true;
    revive();
    return true;
}

void PasswordPrompt::revive()
{
    // Restores full colour and, for verify, the question text after an incorrect outcome; a
    // new-password prompt keeps its current stage's text.
    age = 0.0f;
    box = initialBox();
    textColour1 = {1.0f, 1.0f, 1.0f, colourGain};
    textColour2 = {0.5f, 1.0f, 1.0f, colourGain};
    if (mode == verify)
        prompt = verifyText;
}

bool PasswordPrompt::onLine(const char* line)
{
    // Lines after a new-password prompt is done are ignored; true is returned in every case.
    if (mode == verify)
        checkPassword(line);
    else if (stage != done)
        takeNewPassword(line);
    return true;
}

void PasswordPrompt::showOutcome(const char* text, float red, float green, float blue)
{
    prompt = text;
    // Age becomes 0.9 × 20 − 2 = 16 seconds, so fading begins two seconds later whatever age the
    // prompt had.
    age = fadeStart * lifetime - secondsBeforeFade;
    box = {red, green, blue, colourGain};
}

void PasswordPrompt::checkPassword(const char* line)
{
    // length goes in as the buffer's capacity and comes back as the digest size.
    unsigned char digest[passwordDigestCapacity];
    int length = passwordDigestCapacity;
    hashPassword(line, digest, &length);
    const GlobalSettings& global = *app().global;
    // A match needs the same length and the same bytes; it destroys the window handed to the
    // constructor, without any fade.
    if (length == global.hashedPasswordLength &&
        std::memcmp(digest, global.hashedPassword, static_cast<size_t>(length)) == 0)
        DestroyWindow(window);
    else
        showOutcome(incorrectText, 0.5f, 0.2f, 0.2f);
}

// A new password counts only when typed the same twice; either way the run then ends.
void PasswordPrompt::takeNewPassword(const char* line)
{
    // The first entry is kept for comparison, the confirm text replaces the prompt and the age
    // restarts.
    if (stage == firstEntry) {
        stage = confirmation;
        std::snprintf(firstLine, sizeof firstLine, "%s", line);
        prompt = confirmText;
        age = 0.0f;
        return;
    }
    // Done is set before comparing, so a mismatch also ends the exchange: only its outcome shows,
    // and update posts the quit once it fades.
    stage = done;
    if (std::strcmp(line, firstLine) != 0) {
        showOutcome(incorrectText, 0.5f, 0.2f, 0.2f);
        return;
    }
    unsigned char digest[passwordDigestCapacity];
    int length = passwordDigestCapacity;
    hashPassword(line, digest, &length);
    GlobalSettings& global = *app().global;
    // The stored length is the count actually copied, at most GlobalSettings::hashedPasswordSize.
    global.hashedPasswordLength = std::min(length, GlobalSettings::hashedPasswordSize);
    std::memcpy(global.hashedPassword, digest, static_cast<size_t>(global.hashedPasswordLength));
    // Saved before the green outcome shows; the run ends through update once it fades.
    global.save();
    showOutcome(changedText, 0.2f, 0.5f, 0.2f);
}
