#pragma once
#include "SceneElement.h"

// The credits strip along the bottom edge: only the top quarter of its square, where the two
// lines of text are, lies on the screen. Faded out after its lifetime.
class CreditsBanner : public SceneElement
{
  public:
    CreditsBanner();

    // Fades once past its lifetime and dies when blue has faded.
    void update() override;
};

void frameCreditsBanners(RasterizerBase* rasterizer);
