/*
 * Runs the main settings form: a page control with seven tabs, each page built on its own tab
 * sheet and loaded from the program-wide ApplicationObject. The form creates that object, and on
 * destroy saves every page into it, writes it and deletes it. Switching pages resizes the form to
 * the page's design size times the DPI scale. The About page instead resizes by dragging, within
 * limits that the embedded preview reports through WM_COPYDATA. Closing asks the preview to close;
 * if its window remains, the form saves and ends the process at once.
 */
#include "TSettingsForm.h"

#include "ApplicationObject.h"
#include "PageScale.h"
#include "SaverMessages.h"
#include "WindowsVersion.h"

#include <shellapi.h>

#include <algorithm>

namespace {
constexpr const char* formCaption = "Marvane/Quasmir Settings (v1.2.5 beta 2)";
// The window class searched for among the About panel's child windows.
constexpr const char* previewClass = "ScreenSaverPreview";
constexpr DWORD formStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
// A preview in a hung saver must not hang the form.
constexpr UINT previewTimeoutMs = 5000;
// Longer dropped paths are truncated by DragQueryFileA.
constexpr int droppedPathSize = 256;

struct PageSize
{
    int width;
    int height; // 0: the page sets its own height
};

// Unscaled design sizes. Audio and Nebula give only a width.
constexpr PageSize audioSize = {418, 0};
constexpr PageSize quasmirSize = {558, 496};
constexpr PageSize displaySize = {418, 335};
constexpr PageSize globalSize = {418, 322};
// 64 shorter than globalSize, matching the password box hidden on NT.
constexpr PageSize globalSizeNT = {418, 258};
constexpr PageSize nebulaSize = {368, 0};
constexpr PageSize marvaneSize = {555, 412};

// The array order gives the page indices the form switches on, starting with About at 0.
constexpr const char* pageCaptions[] = {"About",  "Audio",  "Quasmir", "Display",
                                        "Global", "Nebula", "Marvane"};

// The settings program's one application object, made before any page reads it.
ApplicationObject& createSettings()
{
    // The pointer is set before any page member is built, because every page's Load reads through
    // it.
    ApplicationObject::current = new ApplicationObject();
    return *ApplicationObject::current;
}

// All tabs exist before any page member is constructed; the first tab goes to About.
TabSheet& addPages(PageControl& pages)
{
    for (const char* caption : pageCaptions)
        pages.addPage(caption);
    return pages.page(0);
}

// For any other edge the right side is the one adjusted.
bool movesLeftEdge(WPARAM edge)
{
    return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
}

bool movesTopEdge(WPARAM edge)
{
    return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
}

// A length kept within its limits; a maximum below the minimum wins.
int limited(int length, int minimum, int maximum)
{
    // For example, limited(500, 200, 400) gives 400, and limited(50, 200, 100) gives 100.
    return std::min(std::max(length, minimum), maximum);
}
} // namespace

TSettingsForm::TSettingsForm(HWND owner)
    : Form(className, "", formStyle, 0, 408, 268, owner), pageScale(pageScaleFor(pixelsPerInch())),
      settings(createSettings()), PageControl1(handle(), RECT{}), About(addPages(PageControl1)),
      Audio(*this, PageControl1.page(audioPage), *this),
      Quasmir(*this, PageControl1.page(quasmirPage)),
      Display(*this, PageControl1.page(displayPage)), Global(*this, PageControl1.page(globalPage)),
      Nebula(*this, PageControl1.page(nebulaPage), *this),
      Marvane(*this, PageControl1.page(marvanePage))
{
    PageControl1.alignClient = true;
    // The page control fills the form's starting 408 by 268 client area until the first page
    // change resizes it.
    PageControl1.setBounds(clientRect());
    PageControl1.onChange = [this] { PageControl1Change(); };
    // No limits are known until the preview answers a request made while sizing.
    previewLimitsKnown = false;
    acceptDroppedFiles(true);
    setText(formCaption);
    // Hides the password box on NT, which is why globalSizeNT is shorter.
    if (isWindowsNT())
        Global.PWDGroupBox.setVisible(false);
    wireDefaultsButtons();
    loadPages();
    PageControl1.setActivePage(aboutPage);
    // Called directly so the About size and the drop setting take effect from the start.
    PageControl1Change();
    centreOnScreen();
}

TSettingsForm::~TSettingsForm()
{
    destroy();
}

void TSettingsForm::wireDefaultsButtons()
{
    // Each defaults button resets the shared settings object itself, then reloads its page from
    // it.
    Quasmir.QuasmirButton.onClick = [this] {
        settings.quasmir->resetDefaults();
        Quasmir.LoadQuasmirPage(*settings.quasmir);
    };
    Marvane.MarvaneButton.onClick = [this] {
        settings.marvaneScene->resetDefaults();
        Marvane.LoadMarvanePage(*settings.marvaneScene);
    };
    Display.DpyDefaults.onClick = [this] {
        settings.display->resetDefaults();
        Display.LoadDisplayPage(*settings.display);
    };
    // Both Nebula defaults buttons share one handler.
    auto NebulaDefaultsClick = [this] {
        settings.nebula->resetDefaults();
        Nebula.LoadNebulaPage(*settings.nebula);
    };
    Nebula.NebulaDefaults.onClick = NebulaDefaultsClick;
    Nebula.NebulaDefaults1.onClick = NebulaDefaultsClick;
}

void TSettingsForm::loadPages()
{
    Audio.LoadAudioPage(*settings.audio);
    Nebula.LoadNebulaPage(*settings.nebula);
    Display.LoadDisplayPage(*settings.display);
    Quasmir.LoadQuasmirPage(*settings.quasmir);
    Marvane.LoadMarvanePage(*settings.marvaneScene);
    Global.LoadGlobalPage(*settings.global);
}

void TSettingsForm::PageControl1Change()
{
    int page = PageControl1.activePage();
    // Files are accepted only while Audio is the active page.
    acceptDroppedFiles(page == audioPage);
    switch (page) {
    case aboutPage:
        // About uses the last dragged client size, unscaled.
        setClientSize(aboutWidth, aboutHeight);
        break;
    case audioPage:
        // Audio and Nebula get only a width; each sets its own height through this form as their
        // PageSizer.
        setPageWidth(audioSize.width);
        Audio.AudioEnter();
        break;
    case quasmirPage:
        setPageWidth(quasmirSize.width);
        setPageHeight(quasmirSize.height);
        break;
    case displayPage:
        setPageWidth(displaySize.width);
        setPageHeight(displaySize.height);
        // The Display page is reloaded from settings.display on every visit.
        Display.LoadDisplayPage(*settings.display);
        break;
    case globalPage: {
        const PageSize& size = isWindowsNT() ? globalSizeNT : globalSize;
        setPageWidth(size.width);
        setPageHeight(size.height);
        break;
    }
    case nebulaPage:
        setPageWidth(nebulaSize.width);
        Nebula.NebulaEnter();
        break;
    case marvanePage:
        setPageWidth(marvaneSize.width);
        setPageHeight(marvaneSize.height);
        break;
    default:
        break;
    }
}

void TSettingsForm::setPageWidth(int width)
{
    // For example, 418 at 120 DPI is 418 * 1.23125, truncated to 514.
    setClientWidth(scaledSize(width, pageScale));
}

void TSettingsForm::setPageHeight(int height)
{
    setClientHeight(scaledSize(height, pageScale));
}

LRESULT TSettingsForm::sendToPreview(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND preview = previewWindow();
    // Returns 0 when the About panel holds no preview.
    if (!preview)
        return 0;
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG returns at once for a hung preview; otherwise it waits up to 5 seconds. On
    // failure `answer` stays 0.
    SendMessageTimeoutA(preview, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                        previewTimeoutMs, &answer);
    return static_cast<LRESULT>(answer);
}

HWND TSettingsForm::previewWindow() const
{
    return FindWindowExA(About.Panel1.handle(), nullptr, previewClass, nullptr);
}

LRESULT TSettingsForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_DROPFILES:
        handled = true;
        WMDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COPYDATA:
        handled = true;
        // A null payload is ignored but still answered with TRUE.
        if (lParam)
            WMCopyData(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_SIZING:
        // On other pages the default sizing applies.
        if (PageControl1.activePage() != aboutPage)
            break;
        handled = true;
        WMSizing(wParam, *reinterpret_cast<RECT*>(lParam));
        return TRUE;
    default:
        break;
    }
    return Form::handleMessage(message, wParam, lParam, handled);
}

void TSettingsForm::WMDropFiles(HDROP drop)
{
    char path[droppedPathSize] = {};
    if (DragQueryFileA(drop, 0, path, sizeof path))
        Audio.takeDroppedFile(path, *settings.audio);
    DragFinish(drop);
}

void TSettingsForm::WMCopyData(WPARAM wParam, const COPYDATASTRUCT& data)
{
    // A reply too short to hold the size is not taken.
    if (wParam != preferredDisplayModeRequest || data.cbData < sizeof(DWORD) || !data.lpData)
        return;
    // The high word is the width and the low word the height: 0x028001E0 gives 640 by 480.
    DWORD size = *static_cast<const DWORD*>(data.lpData);
    maxAboutWidth = HIWORD(size);
    maxAboutHeight = LOWORD(size);
    previewLimitsKnown = true;
}

void TSettingsForm::WMSizing(WPARAM edge, RECT& dragged)
{
    // Passes the form's handle so the preview can reply with WM_COPYDATA; until a reply is taken,
    // each sizing step asks again.
    if (!previewLimitsKnown)
        sendToPreview(WM_USER, preferredDisplayModeRequest, reinterpret_cast<LPARAM>(handle()));
    // The limits are client sizes, as the panel and the preview see them.
    RECT window = {};
    GetWindowRect(handle(), &window);
    RECT client = clientRect();
    // The frame is the window size minus the client size, so the limits apply to the client area
    // only.
    int frameWidth = (window.right - window.left) - client.right;
    int frameHeight = (window.bottom - window.top) - client.bottom;
    int width = limited(dragged.right - dragged.left - frameWidth, minAboutWidth, maxAboutWidth);
    int height =
        limited(dragged.bottom - dragged.top - frameHeight, minAboutHeight, maxAboutHeight);
    // Dragging a left edge keeps the right side fixed and moves the left; otherwise the left stays
    // fixed and the right moves.
    if (movesLeftEdge(edge))
        dragged.left = dragged.right - width - frameWidth;
    else
        dragged.right = dragged.left + width + frameWidth;
    if (movesTopEdge(edge))
        dragged.top = dragged.bottom - height - frameHeight;
    else
        dragged.bottom = dragged.top + height + frameHeight;
    // Kept so that returning to About restores this size.
    aboutWidth = width;
    aboutHeight = height;
}

void TSettingsForm::formClose()
{
    sendToPreview(WM_CLOSE, closeRequestParameter, closeRequestParameter);
    // A preview window still present after the request is treated as one that will not close.
    if (previewWindow())
        endLeavingThePreview();
}

// A preview still in the form after the close request (hung, or still starting and keeping the
// request for later) is a window of the saver's thread, and destroying the form would wait on
// that thread for as long as it stays away from its messages: for ever when it hangs. The
// settings are written as the form's end writes them, and the program ends with its windows up:
// the system takes them down without waiting on the saver, and the preview, its parent gone,
// no longer shows.
void TSettingsForm::endLeavingThePreview()
{
    formDestroy();
    ExitProcess(0);
}

void TSettingsForm::formResize()
{
    // Only the About page hosts the preview.
    if (PageControl1.activePage() != aboutPage)
        return;
    RECT panel = About.Panel1.clientRect();
    // Passes the panel's new client size to the preview.
    sendToPreview(WM_SIZE, 0, MAKELPARAM(panel.right, panel.bottom));
}

void TSettingsForm::formDestroy()
{
    // Pages are saved in the reverse of loadPages' order, then everything is written at once.
    Global.SaveGlobalPage(*settings.global);
    Marvane.SaveMarvanePage(*settings.marvaneScene);
    Quasmir.SaveQuasmirPage(*settings.quasmir);
    Display.SaveDisplayPage(*settings.display);
    Nebula.SaveNebulaPage(*settings.nebula);
    Audio.SaveAudioPage(*settings.audio);
    settings.saveAll();
    // From here `settings` refers to a deleted object, so nothing may read it after formDestroy.
    delete ApplicationObject::current;
    ApplicationObject::current = nullptr;
}
