#pragma once
#include "EffectNode.h"

// What a supernova leaves: an unseen body that flies outwards for the first tenth of its life,
// then falls back into the black hole and sets off the shock ring there. It is seen through the
// sparks it sheds. The first meteor while no chase camera exists carries one.
class NovaMeteor : public EffectNode
{
  public:
    explicit NovaMeteor(const Vec3& at);

    void steer() override;
    void update() override;
    // Two sparks a frame.
    void spawn() override;
};

void frameNovaMeteors(RasterizerBase* rasterizer);
