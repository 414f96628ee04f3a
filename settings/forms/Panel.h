#pragma once
#include "Container.h"

// A face with a bevel and a centred caption; it may hold other controls.
class Panel : public Container
{
  public:
    enum class Bevel
    {
        raised,
        lowered
    };

    Panel(HWND parent, const char* caption, const RECT& bounds, Bevel bevel = Bevel::raised);

  protected:
    void paint(HDC context) override;

  private:
    Bevel bevel;
};
