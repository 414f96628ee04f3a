#pragma once
#include "EffectNode.h"

class ShockParticle;

// A glowing point a shock particle leaves at a random place of the ring's circle; it drifts
// inwards as fast as the ring moves out and fades from orange to red, darker the farther out
// the ring was.
class ShockTrail : public EffectNode
{
  public:
    explicit ShockTrail(const ShockParticle& source);

    void update() override;
};

void frameShockTrails(RasterizerBase* rasterizer);
