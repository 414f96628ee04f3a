#pragma once
#include "EffectNode.h"

// Matter blown out of the black hole along the vertical axis; it swirls and widens, fades in
// its second half and dies when its red has gone. Its creator sets the velocity. The more jets
// there are, beyond 500, the shorter a new one lives.
class JetParticle : public EffectNode
{
  public:
    JetParticle(float r, float g, float b);
    ~JetParticle() override;

    void steer() override;
    void update() override;
};

// Three pairs of jets from the centre, up and down, in the given colour; `wide` doubles
// their speeds.
void blowJets(const Vec3& colour, bool wide);
void frameJetParticles(RasterizerBase* rasterizer);
