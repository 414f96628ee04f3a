#pragma once
#include "ComboBox.h"
#include "Form.h"
#include "GroupBox.h"
#include "RadioButton.h"

#include <memory>
#include <vector>

class RasterizerSettings;

// The program-wide description of the Direct3D device chosen in the device list.
extern char chosenDeviceName[256];

// Picks the rasterizer plug-in for each use and the Direct3D device; closing it writes the
// Rasterizer group.
class TConfiguratorForm : public Form
{
  public:
    static constexpr const char* className = "TConfiguratorForm";

    // A column of the four renderer buttons for one use.
    struct UseColumn
    {
        UseColumn(HWND parent, const char* caption, int left);

        GroupBox box;
        RadioGroup group;
        RadioButton glide2x;
        RadioButton glide3x;
        RadioButton opengl;
        RadioButton direct3d;

        std::vector<RadioButton*> buttons();
        // Checks the button of a stored file name; none when the name is none of the four.
        void checkFile(const char* file);
        // The checked button's file; `file` keeps what it holds when none is checked.
        void storeFile(char* file, int size);
    };

    // FormCreate: lists the devices and shows the stored choices.
    explicit TConfiguratorForm(HWND owner);
    ~TConfiguratorForm() override;

    void Glide2xClick();
    void Glide3xClick();
    void OpenGLClick();
    void Direct3DClick();
    void DirectX7DevicesChange();

    float scale;
    GroupBox standardBox;
    RadioGroup standard;
    RadioButton Glide2x;
    RadioButton Glide3x;
    RadioButton OpenGL;
    RadioButton Direct3D;
    GroupBox customBox;
    UseColumn fullscreen;
    UseColumn settingsPreview;
    UseColumn displayProperties;
    GroupBox D3DXDeviceBox;
    ComboBox DirectX7Devices;

  protected:
    void formClose() override;

  private:
    void fillDeviceList();
    void chooseStandard(RadioButton UseColumn::*renderer, int height);
    void showStoredChoices();
};
