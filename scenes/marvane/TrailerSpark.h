#pragma once
#include "SceneElement.h"

class Trailer;

// A short-lived spark a Trailer leaves behind: it slows down, starts to sparkle after a quarter
// of its life, darkens after half and dies at the end of it.
class TrailerSpark : public SceneElement
{
  public:
    explicit TrailerSpark(const Trailer& trailer);

    void steer() override;
    void update() override;
};

void frameTrailerSparks(RasterizerBase* rasterizer);
