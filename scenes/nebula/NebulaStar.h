#pragma once
#include "EffectNode.h"

// One star of the sky behind the clouds. `flicker` is its twinkle amplitude and `intensity` its
// alpha. Its nebula owns it through the nebula's star list.
class NebulaStar : public EffectNode
{
  public:
    NebulaStar(EffectNode** list, const Vec3& position, float size, const Vec3& colour);

    // The small-star pass: the twinkled brightness, then one point.
    void drawAsPoint(RasterizerBase* rasterizer);
};
