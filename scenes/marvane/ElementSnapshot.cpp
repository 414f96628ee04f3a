/*
 * Gives swarm members a per-frame table of a class list and, from it, a force towards or away from
 * the single nearest other member.
 */
#include "ElementSnapshot.h"

#include "ElementVectors.h"
#include "FrameTimer.h"
#include "SceneElement.h"

namespace {
constexpr float noWeight = -1e8f;
constexpr float weakestWeight = 1e-7f;

float power(float d, int exponent)
{
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= d;
    return result;
}
} // namespace

void takeSnapshot(SceneElement* list, ElementSnapshot* snapshot)
{
    // Many members call this each frame; only the first refills it. A frame with zero delta keeps
    // the old table.
    if (snapshot->time == frameTimer.sceneTime)
        return;
    snapshot->count = 0;
    snapshot->time = frameTimer.sceneTime;
    for (SceneElement* e = list; e && snapshot->count < ElementSnapshot::capacity; e = e->next)
        snapshot->members[snapshot->count++] = e;
}

void nearestForce(SceneElement* element, const ElementSnapshot* snapshot, float strength,
                  int exponent)
{
    // Below any real weight, so the first other member always becomes best.
    float best = noWeight;
    Vec3 bestDirection = {};
    for (int i = 0; i < snapshot->count; ++i) {
        const SceneElement* member = snapshot->members[i];
        if (member == element)
            continue;
        Vec3 direction = member->position - element->position;
        float d = normalise(direction);
        // Distance 3 with exponent 2 gives 1 / 10 = 0.1.
        float weight = 1.0f / (power(d, exponent) + 1.0f);
        if (weight > best) {
            best = weight;
            bestDirection = direction;
        }
    }
    if (best > weakestWeight)
        element->acceleration += bestDirection * (strength * best);
}
