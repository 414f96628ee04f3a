#pragma once
#include "SceneElement.h"

// One red line link of a Tubifex body; each is 8 % dimmer than the one before, and the first
// ends halfway to the head in blue.
class TubifexSegment : public SceneElement
{
  public:
    static constexpr int deepest = 25;

    explicit TubifexSegment(SceneElement* parentElement);

    void spawn() override;
    void draw(RasterizerBase* rasterizer) override;
};

void frameTubifexSegments(RasterizerBase* rasterizer);
