#pragma once
#include "MotionFrame.h"
#include "SceneElement.h"

// An invisible body chasing a random Trailer, Worm, Meteor or Spinner, switching every 10 to
// 20 seconds; its position and frame are the Marvane scene's moving camera.
class CreatureTracker : public SceneElement
{
  public:
    CreatureTracker();

    // Keeps chasing until the chase time is up, then picks a new target.
    void update() override;
    // Pulls towards the target, building up over the first four seconds of a chase.
    void steer() override;

    SceneElement* target = nullptr;
    MotionFrame frame;
    float timer = 0.0f;     // seconds chased so far
    float chaseTime = 0.0f; // seconds to chase this target

  private:
    bool pickTarget();
};

void frameCreatureTrackers(RasterizerBase* rasterizer);
// The camera riding on the tracker: its eye, the point ahead and its up.
void trackerView(const CreatureTracker& tracker, Vec3* eye, Vec3* target, Vec3* up);
