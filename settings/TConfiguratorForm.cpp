/*
 * Runs the renderer configurator. Four standard buttons preset three columns of radio buttons, one
 * column per use, and each column maps its buttons by index to plug-in file names. A combo box
 * lists Direct3D devices. On creation the form reads the stored RasterizerSettings into the
 * columns and the device name. On close it writes the checked files and chosenDeviceName back to
 * those settings.
 */
#include "TConfiguratorForm.h"

#include "ApplicationObject.h"
#include "DeviceList.h"
#include "PageScale.h"
#include "RasterizerSettings.h"
#include "WindowsVersion.h"

#include <cstdio>
#include <cstring>

// Set from the stored driver on creation and on each list change, read on close, and cleared by
// resetSettingsProgram.
char chosenDeviceName[256] = {};

namespace {
constexpr const char* formCaption = "Marvane Advanced Graphics Options";
constexpr DWORD formStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The design height reaches past the device box, whose top 300 plus height 56 ends at 356.
constexpr int designWidth = 488;
constexpr int designHeight = 365;
// Ends just below the custom box (66 + 218 = 284), so the device box at 300 is hidden.
constexpr int normalHeight = 294;
// The device list is offered from NT major version 5 upward.
constexpr int firstDeviceListVersion = 5;

constexpr const char* glide2xFile = "mv_gl2x_rast.dll";
constexpr const char* glide3xFile = "mv_gl3x_rast.dll";
constexpr const char* openglFile = "mv_ogl_rast.dll";
constexpr const char* direct3dFile = d3dPluginFile;
// The plug-in file of each button of a column, top to bottom.
constexpr const char* columnFiles[] = {glide2xFile, glide3xFile, openglFile, direct3dFile};

constexpr const char* glideOnNTHint = "Not available in Windows NT\nwith current Glide drivers.";
constexpr const char* controlPanelOnNTHint =
    "On Windows NT to access the Control Panel\nuse the shortcut in the Programs/StartMenu.";

bool offersDeviceList()
{
    return ntMajorVersion() > firstDeviceListVersion - 1;
}

void copyName(char (&target)[256], const std::string& name)
{
    // Names longer than 255 characters are truncated; the target always stays terminated.
    std::snprintf(target, sizeof target, "%s", name.c_str());
}
} // namespace

// Each column is 148 wide. Columns sit at 8, 162 and 316, so they are spaced 154 apart.
TConfiguratorForm::UseColumn::UseColumn(HWND parent, const char* caption, int left)
    : box(parent, caption, boundsOf(left, 20, 148, 186)),
      glide2x(box.handle(), group, "Glide 2.x", boundsOf(14, 26, 120, 18)),
      glide3x(box.handle(), group, "Glide 3.x", boundsOf(14, 66, 120, 18)),
      opengl(box.handle(), group, "OpenGL", boundsOf(14, 106, 120, 18)),
      direct3d(box.handle(), group, "Direct 3D", boundsOf(14, 146, 120, 18))
{
}

std::vector<RadioButton*> TConfiguratorForm::UseColumn::buttons()
{
    return {&glide2x, &glide3x, &opengl, &direct3d};
}

// Each button is compared with the file at its own index in columnFiles, so button order and file
// order must match. `file` must not be null.
void TConfiguratorForm::UseColumn::checkFile(const char* file)
{
    std::vector<RadioButton*> all = buttons();
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->setChecked(std::strcmp(file, columnFiles[i]) == 0);
}

// If several buttons are checked, the last wins. `size` must be the real buffer size, because
// snprintf truncates to it.
void TConfiguratorForm::UseColumn::storeFile(char* file, int size)
{
    std::vector<RadioButton*> all = buttons();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->checked())
            std::snprintf(file, size, "%s", columnFiles[i]);
}

TConfiguratorForm::TConfiguratorForm(HWND owner)
    : Form(className, formCaption, formStyle, WS_EX_DLGMODALFRAME, designWidth, designHeight,
           owner),
      scale(pageScaleFor(pixelsPerInch())),
      standardBox(handle(), "Standard Marvane Configurations", boundsOf(8, 8, 472, 48)),
      Glide2x(standardBox.handle(), standard, "Glide 2.x", boundsOf(16, 20, 100, 18)),
      Glide3x(standardBox.handle(), standard, "Glide 3.x", boundsOf(130, 20, 100, 18)),
      OpenGL(standardBox.handle(), standard, "OpenGL", boundsOf(244, 20, 100, 18)),
      Direct3D(standardBox.handle(), standard, "Direct 3D", boundsOf(358, 20, 100, 18)),
      customBox(handle(), "Custom Renderer Configurations", boundsOf(8, 66, 472, 218)),
      fullscreen(customBox.handle(), "Fullscreen", 8),
      settingsPreview(customBox.handle(), "Settings", 162),
      displayProperties(customBox.handle(), "Display Properties", 316),
      D3DXDeviceBox(handle(), "Direct3D Device selection", boundsOf(8, 300, 472, 56)),
      DirectX7Devices(D3DXDeviceBox.handle(), boundsOf(12, 22, 448, 21))
{
    Glide2x.onClick = [this] { Glide2xClick(); };
    Glide3x.onClick = [this] { Glide3xClick(); };
    OpenGL.onClick = [this] { OpenGLClick(); };
    Direct3D.onClick = [this] { Direct3DClick(); };
    DirectX7Devices.onChange = [this] { DirectX7DevicesChange(); };
    // The form starts at the normal height with the device box hidden; only Direct3DClick can grow
    // it.
    setClientHeight(scaledSize(normalHeight, scale));
    if (offersDeviceList())
        fillDeviceList();
    // On NT the display-properties Glide buttons are disabled. The settings-preview Glide buttons
    // stay enabled and get only a hint.
    if (isWindowsNT()) {
        for (RadioButton* glide : {&displayProperties.glide2x, &displayProperties.glide3x}) {
            glide->setEnabled(false);
            hints().add(*glide, glideOnNTHint);
        }
        for (RadioButton* glide : {&settingsPreview.glide2x, &settingsPreview.glide3x})
            hints().add(*glide, controlPanelOnNTHint);
    }
    // Runs after the list is filled, so a stored device can be matched against its entries.
    showStoredChoices();
    centreOnScreen();
}

TConfiguratorForm::~TConfiguratorForm()
{
    destroy();
}

void TConfiguratorForm::fillDeviceList()
{
    for (const std::string& device : listDirect3DDevices())
        DirectX7Devices.addItem(device);
    // The first device is chosen until showStoredChoices matches the stored one.
    DirectX7Devices.setItemIndex(0);
}

void TConfiguratorForm::showStoredChoices()
{
    RasterizerSettings stored(settingsBasePath);
    stored.load();
    fullscreen.checkFile(stored.fullScreenRasterizerDll);
    settingsPreview.checkFile(stored.settingsRasterizerDll);
    displayProperties.checkFile(stored.displayPropertiesRasterizerDll);
    // Without a list to choose from, the stored device stays chosen rather than being lost.
    copyName(chosenDeviceName, stored.directX7Driver);
    if (DirectX7Devices.count() > 0) {
        int offered = DirectX7Devices.indexOf(stored.directX7Driver);
        // A stored device not in the list falls back to the first entry, and DirectX7DevicesChange
        // then replaces the stored name with that entry.
        DirectX7Devices.setItemIndex(offered >= 0 ? offered : 0);
        DirectX7DevicesChange();
    }
}

// `renderer` selects the same button in the fullscreen and settings columns. The
// display-properties column is always set to OpenGL. A height of 0 leaves the form's height as it
// is; any other height is scaled, for example 294 at 144 DPI gives 294 * 1.4775, truncated to 434.
void TConfiguratorForm::chooseStandard(RadioButton UseColumn::*renderer, int height)
{
    (fullscreen.*renderer).setChecked(true);
    (settingsPreview.*renderer).setChecked(true);
    displayProperties.opengl.setChecked(true);
    if (height)
        setClientHeight(scaledSize(height, scale));
}

void TConfiguratorForm::Glide2xClick()
{
    chooseStandard(&UseColumn::glide2x, normalHeight);
}

void TConfiguratorForm::Glide3xClick()
{
    chooseStandard(&UseColumn::glide3x, normalHeight);
}

void TConfiguratorForm::OpenGLClick()
{
    chooseStandard(&UseColumn::opengl, normalHeight);
}

void TConfiguratorForm::Direct3DClick()
{
    // Without a device list, passing 0 keeps the form short, since there is nothing to choose.
    chooseStandard(&UseColumn::direct3d, offersDeviceList() ? designHeight : 0);
}

void TConfiguratorForm::DirectX7DevicesChange()
{
    copyName(chosenDeviceName, DirectX7Devices.selectedText());
}

// Each field takes its column's checked file, the driver takes chosenDeviceName, and all are
// written in one save.
void TConfiguratorForm::formClose()
{
    RasterizerSettings chosen(settingsBasePath);
    fullscreen.storeFile(chosen.fullScreenRasterizerDll, sizeof chosen.fullScreenRasterizerDll);
    settingsPreview.storeFile(chosen.settingsRasterizerDll, sizeof chosen.settingsRasterizerDll);
    displayProperties.storeFile(chosen.displayPropertiesRasterizerDll,
                                sizeof chosen.displayPropertiesRasterizerDll);
    copyName(chosen.directX7Driver, chosenDeviceName);
    chosen.save();
}
