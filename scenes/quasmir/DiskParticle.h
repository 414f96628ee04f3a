#pragma once
#include "SpiralParticle.h"

// Accretion-disk matter of "Quasmir Mode" 1: it appears at random on a sphere of radius 30.6,
// reddens to orange while it falls, brightens once the shock ring has passed it and blows jets
// in the last 2.5 % of its fall. It goes on past the centre and dies by shrinking.
class DiskParticle : public SpiralParticle
{
  public:
    DiskParticle(float x, float y, float z);

    void update() override;
    // The particle with its trail.
    void drawScaled(RasterizerBase* rasterizer, float scale) override;

  private:
    void flipColourScheme();
    void lightByShock();
    void fall();
};

void frameDiskParticles(RasterizerBase* rasterizer);
