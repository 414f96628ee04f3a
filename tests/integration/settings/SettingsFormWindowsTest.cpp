/*
 * Integration tests that drive the settings form through real Win32 messages and check what it
 * does: the window path the saver searches, per-page client sizes, drag limits on the About page,
 * messages to a preview child window, drop acceptance, hints, fonts and painting. SetUp registers
 * the preview window class and resets the one global PreviewRecord that its window procedure
 * writes to. Tests open the form through the fixture, then may put a preview inside About.Panel1
 * (only after open, since the panel is its parent). They then change pages or send WM_SIZING and
 * WM_COPYDATA, and inspect the form's fields or the record.
 */
#include "HintText.h"
#include "MessagePump.h"
#include "PageScale.h"
#include "SaverMessages.h"
#include "ScreenCapture.h"
#include "SettingsFormFixture.h"
#include "SettingsLauncher.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"
#include "WindowsVersion.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// Class names from the form down through the page control to a tab sheet; findWindowByPath takes
// the caption separately, so this one path reaches every page.
constexpr const char* aboutPagePath = "\\TSettingsForm\\TPageControl\\TTabSheet";
constexpr const char* previewClass = "ScreenSaverPreview";

// A stand-in for the saver's preview window inside the About panel: it records what the form
// sends and answers the size-limit request as the saver does.
struct PreviewRecord
{
    // One string per message received, as "size WxH", "close wParam/lParam" or "user wParam";
    // tests compare whole strings.
    std::vector<std::string> messages;
    // When set, the high word is read as the width and the low word as the height: MAKELONG(768,
    // 1024) ends as a 1024 x 768 limit in the tests below.
    DWORD reportedSize = 0; // 0: never answers the size-limit request
    // Set inside WM_CLOSE from whether a stored CRC already exists, so a test can tell whether the
    // close request came before the settings were written.
    bool settingsWrittenAtClose = false;
};

// Global because the window procedure is a plain callback with nowhere else to keep data; SetUp
// replaces it before each test so no messages carry over.
PreviewRecord preview;

LRESULT CALLBACK previewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // WM_SIZE carries the new client width in the low word of lParam and the height in the
        // high word.
        preview.messages.push_back("size " + std::to_string(LOWORD(lParam)) + "x" +
                                   std::to_string(HIWORD(lParam)));
        return 0;
    case WM_CLOSE: {
        preview.messages.push_back("close " + std::to_string(wParam) + "/" +
                                   std::to_string(lParam));
        DWORD crc = 0;
        // Only whether the value exists matters; crc itself is never checked.
        preview.settingsWrittenAtClose = readStoredDword("Global", "CRC", crc);
        return 0;
    }
    case WM_USER:
        preview.messages.push_back("user " + std::to_string(wParam));
        // lParam is taken as the asking window's handle. The reply goes back by SendMessageA, so
        // the form has the answer before its own request returns.
        if (wParam == preferredDisplayModeRequest && preview.reportedSize) {
            // Fields are dwData 0, cbData 4 and lpData pointing at the DWORD; the reply's kind
            // travels in wParam instead.
            COPYDATASTRUCT data = {0, sizeof preview.reportedSize, &preview.reportedSize};
            SendMessageA(reinterpret_cast<HWND>(lParam), WM_COPYDATA, preferredDisplayModeRequest,
                         reinterpret_cast<LPARAM>(&data));
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

class SettingsFormWindows : public SettingsFormFixture
{
  protected:
    void SetUp() override
    {
        // The base setup runs first; the record reset and class registration follow so putPreview
        // can create the window. A failed RegisterClassA is not checked.
        SettingsFormFixture::SetUp();
        preview = PreviewRecord();
        WNDCLASSA info = {};
        info.lpfnWndProc = previewProcedure;
        info.hInstance = GetModuleHandleA(nullptr);
        info.lpszClassName = previewClass;
        RegisterClassA(&info);
    }
    void TearDown() override
    {
        // Unregistering comes after the fixture's teardown, since UnregisterClassA fails while any
        // window of the class still exists.
        SettingsFormFixture::TearDown();
        UnregisterClassA(previewClass, GetModuleHandleA(nullptr));
    }

    HWND putPreview()
    {
        // A client rectangle starts at 0,0, so right and bottom are the panel's width and height
        // and the preview fills it.
        RECT panel = form->About.Panel1.clientRect();
        HWND window = CreateWindowExA(0, previewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, panel.right,
                                      panel.bottom, form->About.Panel1.handle(), nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        // Only what the form sends counts, not the window's own creation.
        preview.messages.clear();
        // Null if creation failed; callers assert on it.
        return window;
    }

    // Drags the bottom right corner by the given amounts, as the system asks the form.
    SIZE dragClientTo(int width, int height, WPARAM edge = WMSZ_BOTTOMRIGHT)
    {
        RECT window = {};
        GetWindowRect(form->handle(), &window);
        RECT client = form->clientRect();
        // Frame size is the window's outer size minus its client size, e.g. a 424-pixel-wide
        // window around a 408 client gives 16.
        int frameWidth = (window.right - window.left) - client.right;
        int frameHeight = (window.bottom - window.top) - client.bottom;
        RECT dragged = {window.left, window.top, window.left + width + frameWidth,
                        window.top + height + frameHeight};
        // The form may change the rectangle in place as it would during a real drag; the returned
        // size is what it allowed. For example, 2000 x 2000 on the About page without a preview
        // comes back as 808 x 628.
        SendMessageA(form->handle(), WM_SIZING, edge, reinterpret_cast<LPARAM>(&dragged));
        return {dragged.right - dragged.left - frameWidth,
                dragged.bottom - dragged.top - frameHeight};
    }

    // The form on screen, as the program shows it, so what shows of it can be seen.
    void openShown()
    {
        open();
        // Needed by tests that judge visibility on screen or capture pixels; SW_SHOWNOACTIVATE
        // shows the form without taking focus.
        ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    }

    void showPage(int page)
    {
        form->PageControl1.setActivePage(page);
        // The change handler is called right after the page is set, so the form's per-page work
        // runs before the test looks at the form.
        form->PageControl1Change();
    }
};

struct PageSizeCase
{
    int page;
    int width;
    int height;
};

// An AssertionResult lets a failure print both sizes, e.g. "400x300, expected 408x268".
testing::AssertionResult sameSize(SIZE actual, int width, int height)
{
    if (actual.cx == width && actual.cy == height)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actual.cx << "x" << actual.cy << ", expected " << width << "x" << height;
}

SIZE clientSizeOf(const Form& form)
{
    return {form.clientWidth(), form.clientHeight()};
}
} // namespace

TEST_F(SettingsFormWindows, TheSaverFindsTheAboutPanelByItsWindowPath)
{
    open();
    // The About sheet is found by class path and caption, and the TPanel inside it must be Panel1,
    // where a preview is parented.
    HWND page = findWindowByPath(aboutPagePath, "About");
    ASSERT_EQ(page, form->PageControl1.page(TSettingsForm::aboutPage).handle());
    EXPECT_EQ(FindWindowExA(page, nullptr, "TPanel", nullptr), form->About.Panel1.handle());
}

TEST_F(SettingsFormWindows, TheWindowPathSkipsTabSheetsOfOtherCaptions)
{
    open();
    // Captions are listed in page index order, so each caption must find the sheet at the same
    // index; an unknown caption finds nothing.
    const char* captions[] = {"About",  "Audio",  "Quasmir", "Display",
                              "Global", "Nebula", "Marvane"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(findWindowByPath(aboutPagePath, captions[i]), form->PageControl1.page(i).handle())
            << captions[i];
    EXPECT_EQ(findWindowByPath(aboutPagePath, "Credits"), nullptr);
}

TEST_F(SettingsFormWindows, TheFormOpensOnTheAboutPageWithItsCaption)
{
    open();
    EXPECT_EQ(form->text(), "Marvane/Quasmir Settings (v1.2.5 beta 2)");
    EXPECT_EQ(form->PageControl1.activePage(), TSettingsForm::aboutPage);
    // The About size is not passed through scaledSize, unlike the other pages' sizes in the next
    // test.
    EXPECT_TRUE(sameSize(clientSizeOf(*form), 408, 268));
    EXPECT_EQ(form->PageControl1.page(0).text(), "About");
    EXPECT_TRUE(centredOnScreen(form->handle()));
}

TEST_F(SettingsFormWindows, EachPageSizesTheFormByItsOwnMeasure)
{
    // The Global page's expected height depends on whether the system is NT.
    int globalHeight = isWindowsNT() ? 258 : 322;
    const PageSizeCase pageCases[] = {
        {TSettingsForm::audioPage, 418, 85},    {TSettingsForm::quasmirPage, 558, 496},
        {TSettingsForm::displayPage, 418, 335}, {TSettingsForm::globalPage, 418, globalHeight},
        {TSettingsForm::nebulaPage, 368, 470},  {TSettingsForm::marvanePage, 555, 412},
    };
    open();
    // Each page's measure is scaled by the form's pageScale. About is checked last, unscaled, to
    // show that returning to it restores its own size.
    for (const PageSizeCase& c : pageCases) {
        showPage(c.page);
        EXPECT_TRUE(sameSize(clientSizeOf(*form), scaledSize(c.width, form->pageScale),
                             scaledSize(c.height, form->pageScale)))
            << "page " << c.page;
    }
    showPage(TSettingsForm::aboutPage);
    EXPECT_TRUE(sameSize(clientSizeOf(*form), 408, 268));
}

TEST_F(SettingsFormWindows, TheMusicButtonsSizeTheAudioPageAndShowTheirPlayersOptions)
{
    struct MusicCase
    {
        RadioButton& (*button)(TSettingsForm&);
        int height;
        bool cdBox;
        bool winampBox;
    };
    // "None" keeps the boxes as they were and cuts them off below the music buttons.
    const MusicCase musicCases[] = {
        {[](TSettingsForm& f) -> RadioButton& { return f.Audio.AudioCD; }, 140, true, false},
        {[](TSettingsForm& f) -> RadioButton& { return f.Audio.AudioNone; }, 85, true, false},
        {[](TSettingsForm& f) -> RadioButton& { return f.Audio.AudioWinamp; }, 186, false, true},
        {[](TSettingsForm& f) -> RadioButton& { return f.Audio.AudioNone; }, 85, false, true},
    };
    // Shown because showsWhole and showsNothing judge what is actually on screen.
    openShown();
    showPage(TSettingsForm::audioPage);
    AudioPage& audio = form->Audio;
    for (const MusicCase& c : musicCases) {
        SCOPED_TRACE(c.height);
        // Cases run in order on one form, so each None case keeps the box visibility left by the
        // button before it, as the flags record.
        click(c.button(*form));
        EXPECT_EQ(form->clientHeight(), scaledSize(c.height, form->pageScale));
        EXPECT_EQ(audio.CDAudioBox.visible(), c.cdBox);
        EXPECT_EQ(audio.WinampBox.visible(), c.winampBox);
        EXPECT_TRUE(showsWhole(audio.musicBox.handle()));
        EXPECT_TRUE(showsWhole(audio.playbackBox.handle()));
        for (const GroupBox* box : {&audio.CDAudioBox, &audio.WinampBox}) {
            // At height 85 neither player box shows at all, whether visible or not.
            if (c.height == 85) {
                EXPECT_TRUE(showsNothing(box->handle())) << box->text();
            } else if (box->visible()) {
                EXPECT_TRUE(showsWhole(box->handle())) << box->text();
                EXPECT_TRUE(controlsCutOff(box->handle()).empty()) << box->text();
            }
        }
    }
}

TEST_F(SettingsFormWindows, EveryPageShowsAllItsControlsAtItsSize)
{
    struct LayoutCase
    {
        int page;
        void (*choose)(TSettingsForm&);
        // The one control the page's height leaves out whole, or none.
        const Control* (*leftOut)(TSettingsForm&);
    };
    auto nothing = [](TSettingsForm&) {};
    auto none = [](TSettingsForm&) -> const Control* { return nullptr; };
    // Each case names a page, an action taken after showing it, and the one control expected to be
    // left out.
    const LayoutCase layoutCases[] = {
        {TSettingsForm::aboutPage, nothing, none},
        {TSettingsForm::audioPage, [](TSettingsForm& f) { click(f.Audio.AudioCD); }, none},
        {TSettingsForm::audioPage, [](TSettingsForm& f) { click(f.Audio.AudioWinamp); }, none},
        {TSettingsForm::quasmirPage, nothing, none},
        {TSettingsForm::displayPage, nothing, none},
        {TSettingsForm::globalPage, nothing, none},
        {TSettingsForm::nebulaPage, nothing, none},
        // Without clouds the page is cut off above the foot of the full page, with its button.
        {TSettingsForm::nebulaPage, [](TSettingsForm& f) { click(f.Nebula.NebulaCBox); },
         [](TSettingsForm& f) -> const Control* { return &f.Nebula.NebulaDefaults; }},
        {TSettingsForm::marvanePage, nothing, none},
    };
    openShown();
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        showPage(c.page);
        c.choose(*form);
        HWND page = form->PageControl1.page(c.page).handle();
        EXPECT_TRUE(showsWhole(page));
        // Only the active page may show; each of the seven other sheets must show nothing.
        for (int other = 0; other < 7; ++other) {
            if (other != c.page) {
                EXPECT_TRUE(showsNothing(form->PageControl1.page(other).handle())) << other;
            }
        }
        std::vector<HWND> leftOut;
        if (const Control* control = c.leftOut(*form)) {
            leftOut.push_back(control->handle());
            EXPECT_TRUE(showsNothing(control->handle()));
        }
        // Names are compared rather than handles so a failure lists the cut-off controls. The set
        // must be empty or exactly the expected control.
        EXPECT_EQ(windowNames(controlsCutOff(page)), windowNames(leftOut));
    }
}

TEST_F(SettingsFormWindows, FilesCanBeDroppedOnlyWhileTheAudioPageShows)
{
    open();
    for (int page = 0; page < 7; ++page) {
        showPage(page);
        // WS_EX_ACCEPTFILES is the extended style that marks a window as accepting dropped files.
        bool accepts = (GetWindowLongA(form->handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
        EXPECT_EQ(accepts, page == TSettingsForm::audioPage) << "page " << page;
    }
}

TEST_F(SettingsFormWindows, ReturningToTheDisplayPageShowsTheStoredValuesAgain)
{
    open();
    showPage(TSettingsForm::displayPage);
    drag(form->Display.MotionBlurTBar.bar, 50);
    showPage(TSettingsForm::globalPage);
    // The unsaved position survives while another page shows. Returning to the Display page
    // reloads the stored value (0 here), and the panel text follows the bar.
    EXPECT_EQ(form->Display.MotionBlurTBar.bar.position(), 50);
    showPage(TSettingsForm::displayPage);
    EXPECT_EQ(form->Display.MotionBlurTBar.bar.position(), 0);
    EXPECT_EQ(panelText(form->Display.MotionBlurTBar), "0");
}

TEST_F(SettingsFormWindows, ClosingSendsOneCloseRequestToThePreviewBeforeWritingSettings)
{
    open();
    ASSERT_TRUE(putPreview());
    close();
    // Exactly one message reaches the preview during close; nothing else, such as a resize, may
    // arrive.
    ASSERT_EQ(preview.messages, std::vector<std::string>{"close 291/291"});
    // No CRC was stored when the request arrived but one exists after close returns, so the
    // settings are written after the request.
    EXPECT_FALSE(preview.settingsWrittenAtClose);
    DWORD crc = 0;
    EXPECT_TRUE(readStoredDword("Global", "CRC", crc));
}

TEST_F(SettingsFormWindows, ResizingOnTheAboutPageTellsThePreviewThePanelSize)
{
    open();
    ASSERT_TRUE(putPreview());
    form->setClientSize(500, 300);
    RECT panel = form->About.Panel1.clientRect();
    ASSERT_FALSE(preview.messages.empty());
    // Several size messages may arrive, so only the last is checked against the panel's final
    // client size.
    EXPECT_EQ(preview.messages.back(),
              "size " + std::to_string(panel.right) + "x" + std::to_string(panel.bottom));
    preview.messages.clear();
    // The form resizes when leaving About, yet nothing more may reach the preview.
    showPage(TSettingsForm::quasmirPage);
    EXPECT_TRUE(preview.messages.empty());
}

TEST_F(SettingsFormWindows, WithoutAPreviewTheAboutPageResizesWithinItsFirstLimits)
{
    open();
    // With no reported mode, drags clamp between 408 x 268 and 808 x 628; a size in between passes
    // unchanged, and the limits stay unknown.
    EXPECT_TRUE(sameSize(dragClientTo(2000, 2000), 808, 628));
    EXPECT_TRUE(sameSize(dragClientTo(100, 100), 408, 268));
    EXPECT_TRUE(sameSize(dragClientTo(600, 400), 600, 400));
    EXPECT_FALSE(form->previewLimitsKnown);
}

TEST_F(SettingsFormWindows, APreviewsReportedModeLimitsTheAboutPage)
{
    preview.reportedSize = MAKELONG(768, 1024);
    open();
    ASSERT_TRUE(putPreview());
    // The first drag sends the request, and the reply raises the maximum to the reported 1024 x
    // 768.
    EXPECT_TRUE(sameSize(dragClientTo(2000, 2000), 1024, 768));
    EXPECT_TRUE(form->previewLimitsKnown);
    // A size inside the new limit passes unchanged, and the drag must not ask again.
    EXPECT_TRUE(sameSize(dragClientTo(1000, 700), 1000, 700));
    // Asked once; the answer is kept.
    EXPECT_EQ(preview.messages.front(), "user " + std::to_string(preferredDisplayModeRequest));
    int requests = 0;
    for (const std::string& m : preview.messages)
        requests += m.rfind("user", 0) == 0;
    EXPECT_EQ(requests, 1);
}

TEST_F(SettingsFormWindows, AReportedModeBelowTheSmallestAboutSizeWins)
{
    // The reported 320 x 200 is below the usual 408 x 268 minimum; it then serves as both the
    // largest and the smallest size, so a large and a small drag both give 320 x 200.
    preview.reportedSize = MAKELONG(200, 320);
    open();
    ASSERT_TRUE(putPreview());
    EXPECT_TRUE(sameSize(dragClientTo(2000, 2000), 320, 200));
    EXPECT_TRUE(sameSize(dragClientTo(100, 100), 320, 200));
}

TEST_F(SettingsFormWindows, ALimitedDragMovesOnlyTheEdgesBeingDragged)
{
    struct EdgeCase
    {
        WPARAM edge;
        bool left, top, right, bottom; // the edges the drag moves
    };
    // Each WMSZ code, with the edges a user dragging it would move.
    const EdgeCase edgeCases[] = {
        {WMSZ_LEFT, true, false, false, false},      {WMSZ_RIGHT, false, false, true, false},
        {WMSZ_TOP, false, true, false, false},       {WMSZ_TOPLEFT, true, true, false, false},
        {WMSZ_TOPRIGHT, false, true, true, false},   {WMSZ_BOTTOM, false, false, false, true},
        {WMSZ_BOTTOMLEFT, true, false, false, true}, {WMSZ_BOTTOMRIGHT, false, false, true, true},
    };
    open();
    RECT start = {};
    GetWindowRect(form->handle(), &start);
    // The frame around the 408 x 268 client area the form opens with.
    int frameWidth = (start.right - start.left) - 408;
    // Taken from the opening size, since the form opens at 408 x 268 on the About page.
    int frameHeight = (start.bottom - start.top) - 268;
    for (const EdgeCase& c : edgeCases) {
        SCOPED_TRACE(c.edge);
        RECT dragged = start;
        // Each moving edge goes 3000 pixels out, far past any limit, so the clamp always applies.
        dragged.left -= c.left ? 3000 : 0;
        dragged.top -= c.top ? 3000 : 0;
        dragged.right += c.right ? 3000 : 0;
        dragged.bottom += c.bottom ? 3000 : 0;
        SendMessageA(form->handle(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&dragged));
        // Dragged far out, a moving edge stops at the largest client size, 808 x 628.
        int width = (c.left || c.right ? 808 : 408) + frameWidth;
        int height = (c.top || c.bottom ? 628 : 268) + frameHeight;
        // Moving edges take the clamped size while the opposite edges stay put. For WMSZ_TOPLEFT,
        // right and bottom keep their start values, left is start.right minus (808 plus frame) and
        // top is start.bottom minus (628 plus frame).
        RECT expected = {
            c.left ? start.right - width : start.left, c.top ? start.bottom - height : start.top,
            c.left ? start.right : start.left + width, c.top ? start.bottom : start.top + height};
        EXPECT_TRUE(EqualRect(&dragged, &expected))
            << dragged.left << "," << dragged.top << "," << dragged.right << "," << dragged.bottom;
        // The form keeps the clamped About size, e.g. 808 x 268 for WMSZ_LEFT, where only the
        // width changed.
        EXPECT_EQ(form->aboutWidth, width - frameWidth);
        EXPECT_EQ(form->aboutHeight, height - frameHeight);
    }
}

TEST_F(SettingsFormWindows, TheAboutPageComesBackAtTheSizeItWasLeft)
{
    open();
    RECT dragged = {};
    GetWindowRect(form->handle(), &dragged);
    SIZE size = dragClientTo(640, 480, WMSZ_TOPLEFT);
    EXPECT_TRUE(sameSize(size, 640, 480));
    // WM_SIZING only adjusts the proposed rectangle, so the size is applied separately, as the end
    // of a drag would.
    form->setClientSize(size.cx, size.cy);
    showPage(TSettingsForm::marvanePage);
    showPage(TSettingsForm::aboutPage);
    // Back on About after another page, the form returns to 640 x 480 rather than its opening 408
    // x 268.
    EXPECT_TRUE(sameSize(clientSizeOf(*form), 640, 480));
}

TEST_F(SettingsFormWindows, ResizingOnOtherPagesIsNotLimited)
{
    open();
    showPage(TSettingsForm::quasmirPage);
    // No clamp applies away from About, so 2000 x 1500 passes unchanged.
    EXPECT_TRUE(sameSize(dragClientTo(2000, 1500), 2000, 1500));
}

TEST_F(SettingsFormWindows, HintsShowOverTheirControls)
{
    open();
    struct HintCase
    {
        const Control& control;
        const char* hint;
    };
    const char* sizeHint =
        "Trade visual quality for performance by increasing or decreasing size of objects";
    const HintCase hintCases[] = {
        {form->Audio.AudioNone, "Disable music playback"},
        {form->Audio.AudioCD, "Enable the built-in CD audio player"},
        {form->Audio.CDrandom, "Start with a random track"},
        {form->Audio.CDrepeat, "Keep repeating the CD"},
        {form->Audio.playlistBox, "Set the song or Winamp playlist"},
        {form->Audio.volume.box, "Select Winamp playback volume"},
        {form->Audio.volume.bar, "Winamp music playback volume"},
        {form->Quasmir.StarMaximumTBar.bar, "Set maximum number of normal/main sequence stars"},
        {form->Quasmir.NeighboursTBar.bar, "Set maximum number of neighbors for each star"},
        {form->Quasmir.DistanceTBar.bar, "Set how closely packed stars get"},
        {form->Quasmir.StarSizeTBar.bar, sizeHint},
        {form->Quasmir.AcretionDensityTBar.bar, "Set how much material falls into the black hole"},
        {form->Quasmir.QMSpeedOfTimeTBar.bar, "Speed up or slow down animation speed "},
        {form->Quasmir.SupernovaPeriodTBar.bar, "Set average delay between supernova events"},
        {form->Display.DisplayModes, "Set display mode"},
        {form->Display.MotionBlurTBar.bar,
         "Enable pseudo motion blur. Works best with 24/32 bpp display modes"},
        {form->Display.GammaTBar.bar, "Darken graphic output"},
        {form->Global.statisticsBox, "Show some performance statistics"},
        {form->Global.NebulaProgressCheckbox,
         "Show progress of backgorund task that improves nebula texture resolution"},
        {form->Marvane.CellSizeTBar.bar, sizeHint},
        {form->Marvane.TimeSpeedTBar.bar, "Speed up or slowdown animation speed"},
        {form->Nebula.StarDensityTBar.bar, "Increase or decrese the number of background stars"},
        {form->Nebula.StartupTexQualityTBar.bar,
         "Initial detail of the gas clouds. If too high, Marvane will take longer to startup"},
        {form->Nebula.FinalTexQualityTBar.bar,
         "Detail of the gas clouds after progressive refinement."},
    };
    // Hints must match exactly, including trailing spaces and spelling as the form holds them.
    for (const HintCase& c : hintCases)
        EXPECT_EQ(hintOf(c.control.handle()), c.hint);
    // These two go on with a sentence of their own.
    EXPECT_EQ(
        hintOf(form->Audio.AudioWinamp.handle()).rfind("Enable external Winamp music player. ", 0),
        0u);
    EXPECT_NE(hintOf(form->Global.priorityBox.handle())
                  .find("if you have a background task that must share CPU time with Marvane"),
              std::string::npos);
}

TEST_F(SettingsFormWindows, ControlsShowTheFormFontAndTheTabsItsBoldFace)
{
    struct FontCase
    {
        HWND control;
        int weight;
    };
    open();
    const FontCase fontCases[] = {{form->Global.speedMeaning.handle(), FW_NORMAL},
                                  {form->Audio.AudioNone.handle(), FW_NORMAL},
                                  {form->PageControl1.handle(), FW_BOLD}};
    const char* sample = "Speed up or slow down Time";
    HDC context = CreateCompatibleDC(nullptr);
    for (const FontCase& c : fontCases) {
        auto font = reinterpret_cast<HFONT>(SendMessageA(c.control, WM_GETFONT, 0, 0));
        LOGFONTA shown = {};
        // GetObjectA returns the bytes written; anything but a full LOGFONTA means the handle was
        // not a font.
        ASSERT_EQ(GetObjectA(font, sizeof shown, &shown), static_cast<int>(sizeof shown));
        EXPECT_STREQ(shown.lfFaceName, "MS Sans Serif");
        // 11 pixels at the test display's 96 pixels per inch.
        EXPECT_EQ(shown.lfHeight, -11);
        EXPECT_EQ(shown.lfWeight, c.weight);
        // Text takes the width of the face at that size and weight, as any font made so does.
        HFONT natural = CreateFontA(-11, 0, 0, 0, c.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
        SIZE expected = {};
        SIZE measured = {};
        HGDIOBJ previous = SelectObject(context, natural);
        GetTextExtentPoint32A(context, sample, static_cast<int>(std::strlen(sample)), &expected);
        SelectObject(context, font);
        GetTextExtentPoint32A(context, sample, static_cast<int>(std::strlen(sample)), &measured);
        // The original object goes back into the context before natural is deleted, as a font
        // still selected must not be deleted.
        SelectObject(context, previous);
        DeleteObject(natural);
        EXPECT_EQ(measured.cx, expected.cx);
        EXPECT_EQ(measured.cy, expected.cy);
    }
    DeleteDC(context);
}

TEST_F(SettingsFormWindows, TheAboutTextIsInBoldComicSansTwentyOnePixelsHigh)
{
    open();
    auto font =
        reinterpret_cast<HFONT>(SendMessageA(form->About.Panel1.handle(), WM_GETFONT, 0, 0));
    LOGFONTA shown = {};
    ASSERT_EQ(GetObjectA(font, sizeof shown, &shown), static_cast<int>(sizeof shown));
    EXPECT_STREQ(shown.lfFaceName, "Comic Sans MS");
    // A negative lfHeight gives the character height in pixels, without internal leading.
    EXPECT_EQ(shown.lfHeight, -21);
    EXPECT_EQ(shown.lfWeight, FW_BOLD);
}

// The box's etched frame runs along its top, broken where the caption stands: the row of its
// shadow line shows the line's grey out to the right edge but not behind the caption's letters,
// which are drawn over the face without a background of their own.
TEST_F(SettingsFormWindows, AGroupBoxFrameStopsWhereItsCaptionStands)
{
    openShown();
    showPage(TSettingsForm::globalPage);
    HWND box = form->Global.statisticsBox.handle();
    UpdateWindow(box);
    RECT client = {};
    GetClientRect(box, &client);
    Screenshot picture = captureClientArea(box, client.right, client.bottom);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    auto isShadow = [&](int x, int y) {
        const unsigned char* pixel = picture.at(x, y);
        // The first three bytes of each pixel are read as red, green and blue, in RGB's order, to
        // compare with the system colour.
        return RGB(pixel[0], pixel[1], pixel[2]) == shadow;
    };
    int frameRow = -1;
    // Scans the top half, 8 pixels in from the right edge where no caption stands, for the first
    // row in the shadow colour.
    for (int y = 0; y < picture.height / 2 && frameRow < 0; ++y)
        if (isShadow(picture.width - 8, y))
            frameRow = y;
    ASSERT_GE(frameRow, 0) << "no frame line";
    // "Statistics" stands from 10 pixels in and is wider than 30.
    int shadowBehindCaption = 0;
    for (int x = 12; x < 40; ++x)
        shadowBehindCaption += isShadow(x, frameRow);
    // Columns 12 to 39 lie inside the caption; fewer than 3 shadow pixels there leaves a little
    // tolerance.
    EXPECT_LT(shadowBehindCaption, 3);
    // The caption's letters stand on the box's face: neither the frame's lit line nor a white
    // text background shows around them.
    const COLORREF white = RGB(255, 255, 255);
    // If the face colour were white, a white background could not be told from the face, so the
    // check would mean nothing.
    ASSERT_NE(GetSysColor(COLOR_BTNFACE), white);
    int whiteAroundCaption = 0;
    // Rows up to one below the shadow line, where the frame's lit line would run.
    for (int y = 0; y <= frameRow + 1; ++y)
        for (int x = 12; x < 40; ++x) {
            const unsigned char* pixel = picture.at(x, y);
            whiteAroundCaption += RGB(pixel[0], pixel[1], pixel[2]) == white;
        }
    EXPECT_EQ(whiteAroundCaption, 0);
    // The line meets the caption at half its height: "Statistics" has no descenders, so half
    // way between the top and bottom of its ink.
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    int inkTop = -1;
    int inkBottom = -1;
    for (int y = 0; y < picture.height / 2; ++y)
        for (int x = 12; x < 40; ++x) {
            const unsigned char* pixel = picture.at(x, y);
            if (RGB(pixel[0], pixel[1], pixel[2]) == ink) {
                inkTop = inkTop < 0 ? y : inkTop;
                inkBottom = y;
            }
        }
    ASSERT_GE(inkTop, 0) << "no caption";
    // The line must sit within a pixel of the ink's midpoint, e.g. ink on rows 2 to 10 puts it
    // near row 6.
    EXPECT_NEAR(frameRow, (inkTop + inkBottom) / 2.0, 1.0);
}

TEST_F(SettingsFormWindows, OnlyThePriorityLabelHighIsDrawnInItsOwnColour)
{
    open();
    std::vector<std::string> names;
    for (const auto& label : form->Global.priorityLabels)
        names.push_back(label->text());
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "normal", "high", "real time"}));
    HDC context = CreateCompatibleDC(nullptr);
    for (const auto& label : form->Global.priorityLabels) {
        SCOPED_TRACE(label->text());
        // A marker colour is set first; the form may change it only for the "high" label.
        SetTextColor(context, RGB(1, 2, 3));
        // Sent to the labels' parent, priorityBox, with the context and the label's handle, as the
        // system does when a static control paints.
        SendMessageA(form->Global.priorityBox.handle(), WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(label->handle()));
        COLORREF expected = label->text() == "high" ? RGB(176, 160, 0) : RGB(1, 2, 3);
        EXPECT_EQ(GetTextColor(context), expected);
    }
    DeleteDC(context);
}

TEST_F(SettingsFormWindows, ThePasswordBoxShowsOnlyOutsideWindowsNT)
{
    open();
    EXPECT_EQ(form->Global.PWDGroupBox.visible(), !isWindowsNT());
}

TEST_F(SettingsFormWindows, ASizeReplyTooShortOrOfAnotherKindLeavesTheLimits)
{
    open();
    WORD shortReply = 1024;
    DWORD size = MAKELONG(768, 1024);
    struct ReplyCase
    {
        WPARAM code;
        DWORD bytes;
        void* data;
    };
    // Three bad replies: a 2-byte payload, a null data pointer claiming 4 bytes, and a correct
    // size under the list request code. The fourth send below carries no structure at all.
    const ReplyCase replyCases[] = {{preferredDisplayModeRequest, sizeof shortReply, &shortReply},
                                    {preferredDisplayModeRequest, sizeof size, nullptr},
                                    {displayModeListRequest, sizeof size, &size}};
    for (const ReplyCase& c : replyCases) {
        COPYDATASTRUCT data = {0, c.bytes, c.data};
        SendMessageA(form->handle(), WM_COPYDATA, c.code, reinterpret_cast<LPARAM>(&data));
    }
    SendMessageA(form->handle(), WM_COPYDATA, preferredDisplayModeRequest, 0);
    EXPECT_FALSE(form->previewLimitsKnown);
    // The maximum stays at its initial 808 x 628 after all four replies.
    EXPECT_EQ(form->maxAboutWidth, 808);
    EXPECT_EQ(form->maxAboutHeight, 628);
}
