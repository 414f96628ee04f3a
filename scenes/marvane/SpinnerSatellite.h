#pragma once
#include "SceneElement.h"

class Spinner;

// A glow circling its Spinner at 8 radians per second; its orbit radius grows with its age up
// to 6. It trails a SpinnerTail.
class SpinnerSatellite : public SceneElement
{
  public:
    static constexpr float growLimit = 6.0f;

    SpinnerSatellite(Spinner& spinner, float phase);

    void integrate() override;
    void update() override;
    void spawn() override;

    float phase;
};

void frameSpinnerSatellites(RasterizerBase* rasterizer);
