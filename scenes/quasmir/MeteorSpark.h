#pragma once
#include "EffectNode.h"

// A spark a meteor sheds: it leaves the meteor in a small random spray at half the meteor's
// speed, fades from yellow to red and dies in about a second.
class MeteorSpark : public EffectNode
{
  public:
    explicit MeteorSpark(const EffectNode& meteor);

    void update() override;
};

void frameMeteorSparks(RasterizerBase* rasterizer);
