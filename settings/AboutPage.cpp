#include "AboutPage.h"

#include "FormsLibrary.h"

#include <algorithm>

namespace {
constexpr const char* aboutText = "\n\nMarvane Screensaver Package\nv1.2.x\n"
                                  "Written by the Brell team\nwww.brell.example";
constexpr const char* aboutFontName = "Comic Sans MS";
constexpr int aboutFontHeight = -21;
constexpr int labelWidth = 398;
constexpr int labelHeight = 298;
constexpr COLORREF shadowColour = RGB(255, 255, 255);
constexpr COLORREF textColour = RGB(128, 128, 128);

// The text drawn twice, white a pixel lower under grey, so the grey text has a shadow.
struct AboutLabel
{
    int left;
    int top;
    COLORREF colour;
};

constexpr AboutLabel aboutLabels[] = {{1, 2, shadowColour}, {1, 1, textColour}};
} // namespace

AboutPage::AboutPage(TabSheet& page) : Panel1(page.handle())
{
    Panel1.alignClient = true;
    Panel1.setBounds(page.clientRect());
}

AboutPage::~AboutPage() = default;

AboutPage::AboutPanel::AboutPanel(HWND parent)
    : Panel(parent, "", RECT{}, Panel::Bevel::lowered),
      font(CreateFontA(scaledToScreen(aboutFontHeight), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SCRIPT, aboutFontName))
{
}

AboutPage::AboutPanel::~AboutPanel()
{
    DeleteObject(font);
}

LRESULT AboutPage::AboutPanel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                             bool& handled)
{
    // The text is centred in the panel's width: all of it moves when the panel is resized.
    if (message == WM_SIZE)
        InvalidateRect(window, nullptr, TRUE);
    // Like any control, it tells the font it draws its text in.
    if (message == WM_GETFONT) {
        handled = true;
        return reinterpret_cast<LRESULT>(font);
    }
    return Panel::handleMessage(message, wParam, lParam, handled);
}

void AboutPage::AboutPanel::paint(HDC context)
{
    Panel::paint(context);
    HGDIOBJ previous = SelectObject(context, font);
    SetBkMode(context, TRANSPARENT);
    for (const AboutLabel& label : aboutLabels) {
        RECT area = scaledToScreen(
            {label.left, label.top, label.left + labelWidth, label.top + labelHeight});
        // With larger fonts the labels outgrow the About page, whose size is not scaled: the
        // text is centred in what the panel shows instead of being cut off at its edge.
        area.right = std::min(area.right, clientRect().right - area.left);
        SetTextColor(context, label.colour);
        DrawTextA(context, aboutText, -1, &area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    SelectObject(context, previous);
}
