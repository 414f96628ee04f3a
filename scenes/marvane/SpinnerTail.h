#pragma once
#include "SceneElement.h"

// One line link of a satellite's tail; links alternate between bright at their own end and
// bright at their parent's, so the tail shows knots at every second link.
class SpinnerTail : public SceneElement
{
  public:
    static constexpr int deepest = 18;

    explicit SpinnerTail(SceneElement* parentElement);

    void integrate() override;
    void spawn() override;
    void draw(RasterizerBase* rasterizer) override;
};

void frameSpinnerTails(RasterizerBase* rasterizer);
