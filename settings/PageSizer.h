#pragma once

// What a page asks of its form: a client size for the page, in unscaled page units.
class PageSizer
{
  public:
    virtual ~PageSizer() = default;
    virtual void setPageWidth(int width) = 0;
    virtual void setPageHeight(int height) = 0;
};
