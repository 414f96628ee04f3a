#pragma once
#include "Colour.h"
#include "SceneElement.h"
#include "TextInputListener.h"

#include <windows.h>

// The password box drawn inside the scene. Typed characters reach it as a listener; it checks
// the saver's own password before the full-screen saver may close (verify), or takes a new one
// typed twice (new password). Keys revive it; left alone it fades out after 20 seconds.
class PasswordPrompt : public SceneElement, public TextInputListener
{
  public:
    enum Mode
    {
        newPassword = 0,
        verify = 1,
    };
    enum Stage
    {
        firstEntry = 0,
        confirmation = 1,
        done = 2,
    };
    static constexpr float lifetimeSeconds = 20.0f;
    static constexpr int entrySize = 32;

    // Joins the head of the overlay list and of the listener list.
    PasswordPrompt(int mode, HWND window);

    // Ages and fades; at its end a verify prompt dies, a new-password prompt ends the run.
    void update() override;
    void draw(RasterizerBase* rasterizer) override;
    bool onKey(int character) override;
    bool onLine(const char* line) override;

    const char* promptText() const { return prompt; }
    int currentStage() const { return stage; }
    const Colour& boxColour() const { return box; }

  private:
    void revive();
    void showOutcome(const char* text, float red, float green, float blue);
    void checkPassword(const char* line);
    void takeNewPassword(const char* line);

    Colour box;
    int mode;
    const char* prompt;
    int stage = firstEntry;
    char firstLine[entrySize] = {};
    Colour textColour1;
    Colour textColour2;
    HWND window;
};
