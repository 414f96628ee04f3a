#pragma once
#include "SceneElement.h"

// A near-white glow dragging a chain of up to 31 WormSegments of one random colour.
class Worm : public SceneElement
{
  public:
    Worm();

    void steer() override;
    void spawn() override;
};

void frameWorms(RasterizerBase* rasterizer);
