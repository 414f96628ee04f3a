#pragma once
#include "EffectNode.h"

// Matter of the accretion disk: it spirals into the black hole over 18.25 s, settling into the
// plane y = 0, and can draw itself with a fading trail of its last eight places.
class SpiralParticle : public EffectNode
{
  public:
    static constexpr int trailLength = 8;
    static constexpr float spiralLifetime = 18.25f;

    SpiralParticle(float x, float y, float z);

    void steer() override;

    float radius;
    int trailIndex = 0;
    Vec3 trail[trailLength];

    // How each colour channel dims from one trail place to the next.
    struct TrailFade
    {
        float red, green, blue;
    };

  protected:
    // The particle itself, then its seven last places newest first, ever dimmer; then the
    // current place joins the trail. `level` scales the trail's colour.
    void drawTrail(RasterizerBase* rasterizer, float scale, float level, const TrailFade& fade);
};

// Below this radius the shock ring has passed the particle.
bool insideShockRing(float radius);
