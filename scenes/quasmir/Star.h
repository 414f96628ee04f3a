#pragma once
#include "EffectNode.h"

// A star of the field on the sphere of radius 34 round the black hole. It is linked by lines
// to its nearest neighbours and pulled so they sit at "Distance To Neighbours"; it reddens and
// swells, then whitens and shrinks, and ends as a supernova or hands its life to its
// neighbours. A star given life above 30 splits. Registered in the neighbour table while it
// lives.
class Star : public EffectNode
{
  public:
    Star();
    ~Star() override;

    // Pull towards the neighbours of the last query, then back onto the sphere.
    void steer() override;
    void update() override;
    // Splits when its life is above 30 and the field has room.
    void spawn() override;
    // The lines to its neighbours.
    void draw(RasterizerBase* rasterizer) override;

    float life;
    int slot;
    bool becomesSupernova = false;

  private:
    void sendPulses();
    void ageColour();
    void die();
};

void frameStars(RasterizerBase* rasterizer);
// A field that has lost every star gets 60 new ones.
void replenishStars();
// The most stars the field may hold: "Maximum Number Of Stars", at most the table's capacity.
int starLimit();
