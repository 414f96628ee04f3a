#pragma once
#include "SceneElement.h"

// A bright glow roaming about 400 units around the origin, kept apart from the nearest Trailer,
// Worm and Spinner; it leaves a TrailerSpark behind every frame.
class Trailer : public SceneElement
{
  public:
    Trailer();

    void steer() override;
    void spawn() override;

    float huePhase; // where its sparks' colour cycle starts, 0..5
};

void frameTrailers(RasterizerBase* rasterizer);
