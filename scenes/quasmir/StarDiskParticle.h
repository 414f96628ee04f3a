#pragma once
#include "SpiralParticle.h"

// Accretion-disk matter of "Quasmir Mode" 0, left by a star that died without a supernova:
// it whitens while it falls, brightens once the shock ring has passed it and blows jets when
// it reaches the centre. Counted, so the disk stays within "Accretion Disk Density".
class StarDiskParticle : public SpiralParticle
{
  public:
    StarDiskParticle(float x, float y, float z);
    ~StarDiskParticle() override;

    void update() override;
    // The particle with its trail.
    void drawScaled(RasterizerBase* rasterizer, float scale) override;
    // The particle alone.
    void drawPlain(RasterizerBase* rasterizer, float scale);

  private:
    void lightByShock();
    void fall();
};

void frameStarDiskParticles(RasterizerBase* rasterizer);
