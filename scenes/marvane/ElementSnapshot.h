#pragma once

class SceneElement;

// A copy of one class list, taken at most once per frame, that the swarm forces scan for the
// nearest member.
struct ElementSnapshot
{
    static constexpr int capacity = 2048;

    int count = 0;
    double time = 0.0; // the scene time it was taken at
    SceneElement* members[capacity] = {};
};

// Refills the snapshot from the list unless it was already taken at this scene time. A list
// longer than the table is cut at its capacity.
void takeSnapshot(SceneElement* list, ElementSnapshot* snapshot);
// Adds the pull (positive strength) or push (negative) of the nearest other member, weighted
// 1 / (distance^exponent + 1).
void nearestForce(SceneElement* element, const ElementSnapshot* snapshot, float strength,
                  int exponent);
