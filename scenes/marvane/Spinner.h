#pragma once
#include "MotionFrame.h"
#include "SceneElement.h"

// An invisible body carrying a frame along its velocity, with six SpinnerSatellites circling
// it across its direction of travel.
class Spinner : public SceneElement
{
  public:
    static constexpr int satelliteCount = 6;

    Spinner();

    void integrate() override;
    void steer() override;
    void spawn() override;

    MotionFrame frame;
};

void frameSpinners(RasterizerBase* rasterizer);
