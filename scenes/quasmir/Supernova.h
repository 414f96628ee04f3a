#pragma once
#include "EffectNode.h"

// The end of a marked star: a glow that swells for 8 seconds and throws white sparks in its
// last fifth, then cuts short the lives of the stars around it and leaves a meteor. The dying
// star copies its colour, intensity and position into it.
class Supernova : public EffectNode
{
  public:
    Supernova();

    void update() override;

  private:
    void shortenNearbyLives();
};

void frameSupernovae(RasterizerBase* rasterizer);
