#pragma once
#include "SceneElement.h"

// An invisible head wandering near the origin, drawn towards Worms and away from other
// Meteors; it throws three MeteorEmbers every frame.
class Meteor : public SceneElement
{
  public:
    Meteor();

    void steer() override;
    void spawn() override;
};

void frameMeteors(RasterizerBase* rasterizer);
