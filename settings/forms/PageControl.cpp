/*
 * Wraps a tab control whose pages are child containers stacked in its display area. Adding a page
 * inserts its tab, places every page and shows only the selected one. A resize places the pages
 * again, and a user's tab change shows the new page before onChange runs.
 */
#include "PageControl.h"

#include "FormsLibrary.h"

#include <commctrl.h>

PageControl::PageControl(HWND parent, const RECT& bounds)
    : Control(parent, "TPageControl", "", WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, bounds,
              WS_EX_CONTROLPARENT)
{
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(forms().boldFont), FALSE);
}

TabSheet& PageControl::addPage(const char* caption)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(caption);
    // Inserted at the index the new page will have in pages, so tab and page indexes stay equal.
    SendMessageA(window, TCM_INSERTITEMA, pages.size(), reinterpret_cast<LPARAM>(&item));
    pages.push_back(std::make_unique<TabSheet>(window, caption));
    placePages();
    showActivePage();
    return *pages.back();
}

void PageControl::setActivePage(int index)
{
    SendMessageA(window, TCM_SETCURSEL, index, 0);
    showActivePage();
}

int PageControl::activePage() const
{
    return static_cast<int>(SendMessageA(window, TCM_GETCURSEL, 0, 0));
}

void PageControl::setBounds(const RECT& bounds)
{
    Control::setBounds(bounds);
    placePages();
}

void PageControl::notified(const NMHDR& header)
{
    if (header.code != TCN_SELCHANGE)
        return;
    showActivePage();
    if (onChange)
        onChange();
}

void PageControl::placePages()
{
    RECT display = clientRect();
    // Shrinks the client rectangle to the area the tabs leave free.
    SendMessageA(window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    for (auto& sheet : pages)
        sheet->setBounds(display);
}

void PageControl::showActivePage()
{
    // -1 when no tab is selected, which hides every page.
    int active = activePage();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        pages[i]->setVisible(i == active);
}
