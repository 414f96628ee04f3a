/*
 * Opens PasswordPrompt overlays over a SceneHost, types keys into them through dispatchCharacter
 * and reads what the host's overlay pass draws through a recording rasterizer. Passwords are
 * compared as hashPassword digests held in the application's global settings, and a new password
 * is written to the settings store. Each test gets a fresh settings tree, an ApplicationObject
 * made current and a hidden STATIC popup serving as the saver window; whether that window still
 * exists shows whether a password was accepted.
 */
#include "PasswordPrompt.h"
#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "NearlyEqual.h"
#include "OverlayList.h"
#include "PasswordHash.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "SceneHost.h"
#include "SettingsRegistry.h"
#include "TextInputListener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int width = 640;
constexpr int height = 480;
constexpr float frameStep = 0.1f;
constexpr const char* verifyText = "Please enter your Marvane password:";
constexpr const char* incorrectText = "Incorrect! Please try again.";

struct DrawnText
{
    int font;
    float x, y;
    std::string text;
    std::vector<float> colours; // the two text colours, red, green, blue and alpha each
};

// Keeps the texts drawn, as a person reads them on the screen.
class TextRasterizer : public RecordingRasterizer
{
  public:
    // Built at 640 by 480, so the prompt is drawn around the screen centre (320, 240).
    TextRasterizer() : RecordingRasterizer(width, height) {}

    void drawText(int fontId, float x, float y, const char* text, float r1, float g1, float b1,
                  float a1, float r2, float g2, float b2, float a2) override
    {
        texts.push_back({fontId, x, y, text, {r1, g1, b1, a1, r2, g2, b2, a2}});
    }
    void drawTextCentred(int fontId, float y, const char* text, float r1, float g1, float b1,
                         float a1, float r2, float g2, float b2, float a2) override
    {
        // Centred text has no x of its own, so -1 marks it in the record.
        texts.push_back({fontId, -1.0f, y, text, {r1, g1, b1, a1, r2, g2, b2, a2}});
    }

    std::vector<DrawnText> texts;
};

void type(const std::string& characters)
{
    // Casting through unsigned char keeps bytes above 127 from turning negative.
    for (char c : characters)
        dispatchCharacter(static_cast<unsigned char>(c));
}

std::string digestOf(const char* text)
{
    unsigned char digest[passwordDigestCapacity];
    // Passed in as the room in digest and returned as the digest's length, which becomes the
    // string's size.
    int length = passwordDigestCapacity;
    hashPassword(text, digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), static_cast<size_t>(length));
}

bool quitPosted()
{
    MSG message;
    // Removes a WM_QUIT if one is queued, so a second call reports only a later quit; the
    // destructor uses it to leave none behind.
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

void expectColour(const Colour& colour, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(colour.r, r);
    EXPECT_FLOAT_EQ(colour.g, g);
    EXPECT_FLOAT_EQ(colour.b, b);
}

class PasswordPromptTest : public testing::Test
{
  protected:
    PasswordPromptTest()
    {
        deleteSettingsTree();
        ApplicationObject::current = &app;
        window = CreateWindowExA(0, "STATIC", "saver", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~PasswordPromptTest() override
    {
        resetOverlayList();
        if (IsWindow(window))
            DestroyWindow(window);
        quitPosted();
        ApplicationObject::current = nullptr;
        resetFrameTimer();
        resetRastbaseState();
        deleteSettingsTree();
    }

    void setPassword(const char* text)
    {
        std::string digest = digestOf(text);
        // Sets the digest in memory only; the settings store changes only where a test also calls
        // save.
        std::memcpy(app.global->hashedPassword, digest.data(), digest.size());
        app.global->hashedPasswordLength = static_cast<int>(digest.size());
    }

    // The mode chooses between checking an entered password and setting a new one; the saver
    // window is passed so that an accepted password can close it.
    PasswordPrompt* openPrompt(int mode) { return new PasswordPrompt(mode, window); }

    // Frames of 0.1 s through the host's overlay pass.
    void runSeconds(float seconds)
    {
        frameTimer.frameDelta = frameStep;
        // Stops half a step early so float accumulation still gives seconds / 0.1 frames: 1.0 s
        // runs 10 frames, 0.8 s runs 8.
        for (float t = 0.0f; t < seconds - frameStep / 2; t += frameStep)
            host.drawOverlayElements();
    }

    std::string starsShown()
    {
        rasterizer.texts.clear();
        host.drawOverlayElements();
        for (const DrawnText& text : rasterizer.texts)
            if (text.font == 313)
                return text.text;
        return "(none)";
    }

    ApplicationObject app;
    TextRasterizer rasterizer;
    SceneHost host{&rasterizer};
    HWND window = nullptr;
};

struct StarsCase
{
    const char* what;
    std::string typed;
    std::string stars;
};

// Each case is typed into a freshly reset line. The line holds at most 31 characters; the 32nd
// empties it and the 33rd starts a new one. Backspace removes one character and does nothing on an
// empty line, control characters such as 0x01 and escape add nothing, and enter clears the line.
const StarsCase starsCases[] = {
    {"three letters", "abc", "***"},
    {"backspace takes one back", "abc\b", "**"},
    {"backspace on an empty line", "\b\b", ""},
    {"control characters add none", "a\x01\x1b", "*"},
    {"31 characters, the longest line", std::string(31, 'x'), std::string(31, '*')},
    {"32 characters empty the line", std::string(32, 'x'), ""},
    {"the 33rd starts anew", std::string(33, 'x'), "*"},
    {"enter empties the line", "abc\r", ""},
};

struct BrightnessCase
{
    const char* what;
    float gain;
    const char* typed;
    float box[4]; // the colour the box and the bar are added in, as the vertices carry it
};

// The prompt's colours are premultiplied by the saver's brightness gain: the box (0.33, 0.33,
// 0.5), red (0.5, 0.2, 0.2) after a wrong password, dims with it; the shadow beneath does not.
const BrightnessCase brightnessCases[] = {
    {"gain 1", 1.0f, "", {0.33f, 0.33f, 0.5f, 1.0f}},
    {"gain 0.5, motion blur on", 0.5f, "", {0.165f, 0.165f, 0.25f, 1.0f}},
    {"gain 0.6 from the gamma", 0.6f, "", {0.198f, 0.198f, 0.3f, 1.0f}},
    {"a wrong password at gain 0.5", 0.5f, "wrong\r", {0.25f, 0.1f, 0.1f, 1.0f}},
    {"a key after it at gain 0.5", 0.5f, "wrong\rx", {0.165f, 0.165f, 0.25f, 1.0f}},
};

const float shadow[4] = {0.2f, 0.2f, 0.2f, 1.0f};

// Attempts made with no password ever set; each one, the empty attempt included, must leave the
// saver window open.
const char* const wrongTries[] = {"", "a", "password", "00000000000000000000000000000000"};

// Settings groups that must get no CRC value when only the global password is saved.
const char* const otherGroups[] = {"Audio", "Display", "Quasmir", "Marvane", "Nebula"};
} // namespace

TEST_F(PasswordPromptTest, ShowsOneStarPerTypedCharacter)
{
    for (const StarsCase& c : starsCases) {
        // The line is reset and the overlay list cleared around each case, so no case sees the
        // characters or the prompt of the one before.
        resetInputLine();
        openPrompt(PasswordPrompt::verify);
        type(c.typed);
        EXPECT_EQ(starsShown(), c.stars) << c.what;
        resetOverlayList();
    }
}

TEST_F(PasswordPromptTest, DrawsTheBoxBarPromptAndStarsAroundTheScreenCentre)
{
    openPrompt(PasswordPrompt::verify);
    // Both texts white above, cyan below, at the saver's gain, before a key and after.
    const std::vector<float> textColours = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f};
    host.drawOverlayElements();
    ASSERT_FALSE(rasterizer.texts.empty());
    EXPECT_EQ(rasterizer.texts[0].colours, textColours);
    rasterizer.texts.clear();
    rasterizer.forgetCalls();
    type("ab");
    host.drawOverlayElements();
    std::vector<std::string> expected = {"set2DProjection(0, 1, 0, 1, 0, 0)",
                                         "disable(103)",
                                         "setBlend(53, 45)",
                                         "beginPrimitives(42)",
                                         "drawTexturedQuad(4 vertices)",
                                         "endPrimitives()",
                                         "setBlend(46, 46)",
                                         "beginPrimitives(42)",
                                         "drawTexturedQuad(4 vertices)",
                                         "drawTexturedQuad(4 vertices)",
                                         "endPrimitives()"};
    // One overlay pass sets a 2D projection and draws the shadow quad under one blend, then the
    // box and bar quads under another; the recorded names and arguments must match in this order.
    ASSERT_EQ(rasterizer.describeCalls(), expected);
    // calls[4] is the shadow quad; its first corner lies at 320 - 160 and at 240 + 32.
    const Vertex& darkCorner = rasterizer.calls[4].vertices[0];
    EXPECT_FLOAT_EQ(darkCorner.x, 160.0f);
    EXPECT_FLOAT_EQ(darkCorner.y, 272.0f);
    EXPECT_FLOAT_EQ(darkCorner.r, 0.2f);
    // calls[9] is the bar, the second quad after the blend change; its corner x is measured from
    // the centre at 320.
    const Vertex& barCorner = rasterizer.calls[9].vertices[2];
    EXPECT_FLOAT_EQ(barCorner.x, 320.0f + 144.0f);
    EXPECT_FLOAT_EQ(barCorner.y, 246.0f - 10.56f);
    EXPECT_FLOAT_EQ(barCorner.b, 0.5f);
    ASSERT_EQ(rasterizer.texts.size(), 2u);
    EXPECT_EQ(rasterizer.texts[0].font, 326);
    EXPECT_FLOAT_EQ(rasterizer.texts[0].y, 212.0f);
    EXPECT_EQ(rasterizer.texts[0].text, verifyText);
    // The star line at index 1 is drawn at an x of its own, 134.4 left of the centre, while the
    // prompt text at index 0 uses font 326.
    EXPECT_FLOAT_EQ(rasterizer.texts[1].x, 320.0f - 134.4f);
    EXPECT_FLOAT_EQ(rasterizer.texts[1].y, 237.0f);
    EXPECT_EQ(rasterizer.texts[0].colours, textColours);
    EXPECT_EQ(rasterizer.texts[1].colours, textColours);
}

TEST_F(PasswordPromptTest, TheBoxAndBarShineAtTheSaversBrightness)
{
    for (const BrightnessCase& c : brightnessCases) {
        resetOverlayList();
        // Each expected box colour is the base colour times the gain, with alpha kept at 1: 0.33 x
        // 0.6 = 0.198, and the red's 0.2 x 0.5 = 0.1 after a wrong password.
        colourGain = c.gain;
        openPrompt(PasswordPrompt::verify);
        type(c.typed);
        rasterizer.forgetCalls();
        host.drawOverlayElements();
        // Eleven calls, as in the drawing test, put the shadow at index 4 and the box and bar at 8
        // and 9 in every case.
        ASSERT_EQ(rasterizer.calls.size(), 11u) << c.what;
        for (const Vertex& v : rasterizer.calls[4].vertices)
            EXPECT_TRUE(nearFloats(&v.r, shadow, 4)) << c.what << ", shadow";
        for (int quad : {8, 9})
            for (const Vertex& v : rasterizer.calls[quad].vertices)
                EXPECT_TRUE(nearFloats(&v.r, c.box, 4)) << c.what << ", quad " << quad;
    }
}

TEST_F(PasswordPromptTest, TheRightPasswordClosesTheSaverWindow)
{
    setPassword("open sesame");
    openPrompt(PasswordPrompt::verify);
    type("open sesame\r");
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PasswordPromptTest, AWrongPasswordKeepsTheSaverAndSaysSo)
{
    setPassword("open sesame");
    PasswordPrompt* prompt = openPrompt(PasswordPrompt::verify);
    type("Open sesame\r");
    EXPECT_TRUE(IsWindow(window));
    EXPECT_STREQ(prompt->promptText(), incorrectText);
    // A refusal sets the age to 16, which leaves the prompt four of its 20 seconds.
    EXPECT_FLOAT_EQ(prompt->age, 16.0f);
    expectColour(prompt->boxColour(), 0.5f, 0.2f, 0.2f);
}

TEST_F(PasswordPromptTest, EnterOnAnEmptyLineChecksTheEmptyPassword)
{
    // The digest of the empty text is set, so enter on an empty line matches it.
    setPassword("");
    openPrompt(PasswordPrompt::verify);
    type("\r");
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PasswordPromptTest, WithNoPasswordEverSetNothingIsAccepted)
{
    openPrompt(PasswordPrompt::verify);
    // setPassword is not called and the settings tree was deleted, so even the empty attempt
    // fails.
    for (const char* attempt : wrongTries) {
        type(std::string(attempt) + "\r");
        EXPECT_TRUE(IsWindow(window)) << '"' << attempt << '"';
    }
}

TEST_F(PasswordPromptTest, AKeyRevivesThePromptAndNeverClosesTheSaver)
{
    PasswordPrompt* prompt = openPrompt(PasswordPrompt::verify);
    type("wrong\r");
    runSeconds(1.0f);
    // After a second of the refused prompt, one key takes it back to its starting state, and the
    // prompt, not the host, takes that key.
    EXPECT_TRUE(dispatchCharacter('x'));
    EXPECT_FLOAT_EQ(prompt->age, 0.0f);
    EXPECT_STREQ(prompt->promptText(), verifyText);
    expectColour(prompt->boxColour(), 0.33f, 0.33f, 0.5f);
}

TEST_F(PasswordPromptTest, LeftAloneTheVerifyPromptEndsAndTheSaverRunsOn)
{
    openPrompt(PasswordPrompt::verify);
    // After 17 s the prompt is still in the overlay list; by 21 s, past its 20 seconds, it has
    // gone.
    runSeconds(17.0f);
    EXPECT_NE(overlayList.head, nullptr);
    runSeconds(4.0f);
    EXPECT_EQ(overlayList.head, nullptr);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(quitPosted());
    // With no prompt the host takes the keys again.
    EXPECT_FALSE(dispatchCharacter('x'));
}

// The fade starts two seconds after the line; the red box's blue of 0.2 falls below 1/17 at the
// sixteenth fading frame (0.2 x 0.925^16 = 0.057), long before the prompt's 20 seconds are up.
TEST_F(PasswordPromptTest, AfterAWrongPasswordThePromptFadesWithinAboutFourSeconds)
{
    openPrompt(PasswordPrompt::verify);
    type("wrong\r");
    runSeconds(3.0f);
    EXPECT_NE(overlayList.head, nullptr);
    runSeconds(0.8f);
    EXPECT_EQ(overlayList.head, nullptr);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(PasswordPromptTest, ANewPasswordTypedTwiceIsSavedInTheGlobalGroupOnly)
{
    PasswordPrompt* prompt = openPrompt(PasswordPrompt::newPassword);
    type("hunter2\r");
    EXPECT_STREQ(prompt->promptText(), "Confirm new Marvane password:");
    EXPECT_EQ(prompt->currentStage(), PasswordPrompt::confirmation);
    type("hunter2\r");
    EXPECT_STREQ(prompt->promptText(), "Password changed...");
    EXPECT_EQ(prompt->currentStage(), PasswordPrompt::done);
    expectColour(prompt->boxColour(), 0.2f, 0.5f, 0.2f);

    std::string stored;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored));
    EXPECT_EQ(stored, digestOf("hunter2"));
    GlobalSettings reloaded(settingsBasePath);
    reloaded.load();
    // A fresh GlobalSettings loaded from the store gets the 16-byte digest back, so the save
    // reached the store and not only app.global.
    EXPECT_EQ(reloaded.hashedPasswordLength, 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reloaded.hashedPassword), 16),
              digestOf("hunter2"));
    for (const char* group : otherGroups) {
        DWORD checksum = 0;
        // Reading CRC fails in each other group, so saving the password wrote no value there.
        EXPECT_FALSE(readStoredDword(group, "CRC", checksum)) << group;
    }
}

TEST_F(PasswordPromptTest, AMismatchedConfirmationKeepsTheOldPassword)
{
    setPassword("old");
    // Saved first, so the store holds the old digest that the test checks for afterwards.
    app.global->save();
    PasswordPrompt* prompt = openPrompt(PasswordPrompt::newPassword);
    // "New" differs from "new" only in case, which is enough to fail the confirmation, and the
    // prompt still ends in the done stage.
    type("new\rNew\r");
    EXPECT_STREQ(prompt->promptText(), incorrectText);
    EXPECT_EQ(prompt->currentStage(), PasswordPrompt::done);
    std::string stored;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored));
    EXPECT_EQ(stored, digestOf("old"));
}

TEST_F(PasswordPromptTest, AfterTheChangeKeysAreTakenAndTheRunEndsWhenThePromptFades)
{
    PasswordPrompt* prompt = openPrompt(PasswordPrompt::newPassword);
    type("pw\rpw\r");
    float age = prompt->age;
    EXPECT_TRUE(dispatchCharacter('x'));
    // Once the change is done, a key is still taken, yet the age does not go back and no star line
    // is drawn.
    EXPECT_FLOAT_EQ(prompt->age, age);
    EXPECT_EQ(starsShown(), "(none)");
    runSeconds(1.0f);
    EXPECT_FALSE(quitPosted());
    // The quit is posted once the prompt has faded, after about four seconds in all, and the
    // window itself is not destroyed.
    runSeconds(3.0f);
    EXPECT_TRUE(quitPosted());
    EXPECT_TRUE(IsWindow(window));
}
