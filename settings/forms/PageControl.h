#pragma once
#include "Control.h"
#include "TabSheet.h"

#include <memory>
#include <vector>

// Tabs over a stack of pages; only the active page shows.
class PageControl : public Control
{
  public:
    PageControl(HWND parent, const RECT& bounds);

    TabSheet& addPage(const char* caption);
    // Shows the page without running onChange, as a program's own choice of page does.
    void setActivePage(int index);
    int activePage() const;
    TabSheet& page(int index) { return *pages[index]; }
    void setBounds(const RECT& bounds) override;
    void notified(const NMHDR& header) override;

    std::function<void()> onChange;

  private:
    void placePages();
    void showActivePage();

    std::vector<std::unique_ptr<TabSheet>> pages;
};
