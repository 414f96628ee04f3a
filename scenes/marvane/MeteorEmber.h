#pragma once
#include "SceneElement.h"

class Meteor;

// A glowing ember thrown off a Meteor: it cools from pale yellow through orange to dim red and
// dies when its red has faded, after about 70 frames.
class MeteorEmber : public SceneElement
{
  public:
    explicit MeteorEmber(const Meteor& meteor);

    void update() override;
};

void frameMeteorEmbers(RasterizerBase* rasterizer);
