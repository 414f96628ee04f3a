#pragma once
#include "SceneElement.h"

// A small steady green glow dragging a chain of up to 24 red line links; Tubifex swarm
// together near (200, 0, 0) and flee Trailers.
class Tubifex : public SceneElement
{
  public:
    Tubifex();

    void steer() override;
    void spawn() override;
};

void frameTubifex(RasterizerBase* rasterizer);
