#include "CreatureTracker.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"

#include <algorithm>

namespace {
constexpr Vec3 startPosition = {0.0f, 0.0f, 400.0f};
constexpr Vec3 startVelocity = {0.0f, 0.0f, -10.0f};
constexpr float chaseSpread = 1.5259255e-4f; // rand() to 0..5 s
constexpr float pullBuildUp = 4.0f;          // seconds

struct ChaseClass
{
    SceneElement* MarvaneElements::*list;
    float shortestChase;
};

// Tried in turn from a start that the clock picks.
constexpr ChaseClass chaseClasses[] = {
    {&MarvaneElements::trailers, 10.0f},
    {&MarvaneElements::worms, 15.0f},
    {&MarvaneElements::meteors, 15.0f},
    {&MarvaneElements::spinners, 15.0f},
};
constexpr unsigned chaseClassCount = sizeof chaseClasses / sizeof chaseClasses[0];

// Goes on past each member with the chance 1 - 1/n; past the last it falls back to the first.
SceneElement* randomMember(SceneElement* list)
{
    int n = countElements(list);
    if (n == 0)
        return nullptr;
    SceneElement* member = list;
    while (member && unitRandom() >= 1.0f / static_cast<float>(n))
        member = member->next;
    return member ? member : list;
}

// Milliseconds of real time: an arbitrary first class, as with a tick count, but from the clock
// tests can step.
unsigned startingClass()
{
    return static_cast<unsigned>(frameTimer.realTime * 1000.0);
}
} // namespace

CreatureTracker::CreatureTracker() : frame(&velocity)
{
    position = startPosition;
    velocity = startVelocity;
    maxSpeed = 5.0f;
    linkInto(marvaneElements.creatureTrackers);
}

void CreatureTracker::update()
{
    if (target && timer < chaseTime) {
        timer += frameTimer.frameDelta;
        return;
    }
    if (!pickTarget())
        return;
    timer = 0.0f;
    maxSpeed = target->maxSpeed * 0.5f;
}

// Each class is tried once, so empty lists leave the tracker without a target until a later
// update finds one.
bool CreatureTracker::pickTarget()
{
    unsigned k = startingClass();
    target = nullptr;
    for (unsigned tries = 0; tries < chaseClassCount && !target; ++tries) {
        k = (k + 1) % chaseClassCount;
        target = randomMember(marvaneElements.*chaseClasses[k].list);
    }
    if (!target)
        return false;
    chaseTime = chaseClasses[k].shortestChase + static_cast<float>(sceneRand()) * chaseSpread;
    return true;
}

void CreatureTracker::steer()
{
    if (!target) {
        acceleration = {0.0f, 0.0f, 0.0f};
        return;
    }
    float pull = std::min(timer, pullBuildUp) * 0.25f;
    acceleration = (target->position - position) * pull;
}

void frameCreatureTrackers(RasterizerBase*)
{
    forEachElement<CreatureTracker>(marvaneElements.creatureTrackers, [](CreatureTracker& t) {
        t.update();
        t.steer();
        t.integrate();
        updateMotionFrame(&t.frame);
    });
}

void trackerView(const CreatureTracker& tracker, Vec3* eye, Vec3* target, Vec3* up)
{
    Vec3 forward, side;
    frameAxes(&tracker.frame, &forward, up, &side);
    *eye = tracker.position;
    *target = tracker.position + forward;
}
