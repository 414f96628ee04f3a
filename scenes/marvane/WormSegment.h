#pragma once
#include "SceneElement.h"

// One glow of a Worm's body, hanging behind its parent at a spacing that grows with its age.
class WormSegment : public SceneElement
{
  public:
    static constexpr int deepest = 32;

    explicit WormSegment(SceneElement* parentElement);

    void integrate() override;
    void spawn() override;
};

void frameWormSegments(RasterizerBase* rasterizer);
