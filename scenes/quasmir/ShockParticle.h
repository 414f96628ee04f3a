#pragma once
#include "EffectNode.h"

// One of the 32 bright particles of the black hole's shock ring. It flies outwards in the
// horizontal plane, grows up to distance 12 and shrinks beyond, drops a trail particle every
// frame, dies past distance 33 and publishes the ring's radius as shockRadius.
class ShockParticle : public EffectNode
{
  public:
    explicit ShockParticle(const Vec3& direction);

    void update() override;
    void spawn() override;

    float distance = 0.0f;
    float fade = 1.0f;
};

// The 32 directions of the ring, 0.01 long in the plane y = 0, from +x towards +z.
void buildRingDirections();
// One shock particle for each ring direction, in table order.
void releaseShockRing();
void frameShockParticles(RasterizerBase* rasterizer);
