#pragma once
#include "SceneElement.h"

// The scene's title picture in the middle of the screen, faded out after its lifetime.
class TitleLogo : public SceneElement
{
  public:
    TitleLogo(RasterizerBase* rasterizer, int textureId);

    // Fades once past its lifetime and dies when red has faded.
    void update() override;

    int textureId;
};

void frameTitleLogos(RasterizerBase* rasterizer);
