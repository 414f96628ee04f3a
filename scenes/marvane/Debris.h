#pragma once
#include "SceneElement.h"

// A faint grey streak drifting towards the viewer, put back around the camera once it has
// left the view, so the scene seems to move through dust. Drawn as a line from its last place.
class Debris : public SceneElement
{
  public:
    Debris();

    void draw(RasterizerBase* rasterizer) override;
    void moveStep(RasterizerBase* rasterizer);

    Vec3 previous;
};

void frameDebris(RasterizerBase* rasterizer);
