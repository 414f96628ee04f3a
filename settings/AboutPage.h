#pragma once
#include "Panel.h"
#include "TabSheet.h"

// The About page: a panel with the about text, where the saver puts its live preview.
class AboutPage
{
  public:
    explicit AboutPage(TabSheet& page);
    ~AboutPage();
    AboutPage(const AboutPage&) = delete;
    AboutPage& operator=(const AboutPage&) = delete;

    class AboutPanel : public Panel
    {
      public:
        explicit AboutPanel(HWND parent);
        ~AboutPanel() override;
        AboutPanel(const AboutPanel&) = delete;
        AboutPanel& operator=(const AboutPanel&) = delete;

      protected:
        LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
        void paint(HDC context) override;

      private:
        HFONT font;
    };

    AboutPanel Panel1;
};
