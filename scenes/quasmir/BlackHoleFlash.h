#pragma once
#include "EffectNode.h"

// The black hole's answer to a meteor: a glow at the centre that swells for a second, fades,
// and after 3 seconds releases the shock ring.
class BlackHoleFlash : public EffectNode
{
  public:
    BlackHoleFlash();

    void update() override;
};

void frameBlackHoleFlashes(RasterizerBase* rasterizer);
