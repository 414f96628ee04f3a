#pragma once
#include "EffectNode.h"

// A short purple pulse a star sends towards a neighbour; its creator sets where it starts and
// the velocity that would carry it to the neighbour in one second.
class NeighbourPulse : public EffectNode
{
  public:
    NeighbourPulse();

    // Fades by 5 % a frame and dies after its lifetime.
    void update() override;
};

void frameNeighbourPulses(RasterizerBase* rasterizer);
