#pragma once
#include "AboutPage.h"
#include "AudioPage.h"
#include "DisplayPage.h"
#include "Form.h"
#include "GlobalPage.h"
#include "MarvanePage.h"
#include "NebulaPage.h"
#include "PageControl.h"
#include "PageSizer.h"
#include "QuasmirPage.h"

#include <shellapi.h>

class ApplicationObject;

// The settings program's main form: one page per settings group and the About page that hosts
// the saver's live preview. Edits stay in memory until the form is destroyed, which writes
// every group it shows.
class TSettingsForm : public Form, public PageSizer
{
  public:
    static constexpr const char* className = "TSettingsForm";

    // FormCreate: loads every group and shows the About page.
    explicit TSettingsForm(HWND owner);
    ~TSettingsForm() override;

    enum Page
    {
        aboutPage,
        audioPage,
        quasmirPage,
        displayPage,
        globalPage,
        nebulaPage,
        marvanePage
    };

    void PageControl1Change();
    // The first preview window inside the About panel gets the message; 0 when there is none.
    LRESULT sendToPreview(UINT message, WPARAM wParam, LPARAM lParam);
    void setPageWidth(int width) override;
    void setPageHeight(int height) override;

    float pageScale;
    bool previewLimitsKnown = false;
    int aboutWidth = 408;
    int aboutHeight = 268;
    int minAboutWidth = 408;
    int maxAboutWidth = 808;
    int minAboutHeight = 268;
    int maxAboutHeight = 628;

    ApplicationObject& settings;
    PageControl PageControl1;
    AboutPage About;
    AudioPage Audio;
    QuasmirPage Quasmir;
    DisplayPage Display;
    GlobalPage Global;
    NebulaPage Nebula;
    MarvanePage Marvane;

  protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void formClose() override;
    void formDestroy() override;
    void formResize() override;

  private:
    // The first preview window inside the About panel, or null.
    HWND previewWindow() const;
    [[noreturn]] void endLeavingThePreview();
    void wireDefaultsButtons();
    void loadPages();
    void WMDropFiles(HDROP drop);
    void WMCopyData(WPARAM wParam, const COPYDATASTRUCT& data);
    void WMSizing(WPARAM edge, RECT& dragged);
};
