#pragma once
#include "ElementSnapshot.h"

class SceneElement;

// Every class list of the Marvane scene (newest element first) and the swarm classes'
// neighbour snapshots: process-wide, as the walkers and the elements' forces share them.
struct MarvaneElements
{
    SceneElement* trailers = nullptr;
    SceneElement* trailerSparks = nullptr;
    SceneElement* meteors = nullptr;
    SceneElement* meteorEmbers = nullptr;
    SceneElement* worms = nullptr;
    SceneElement* wormSegments = nullptr;
    SceneElement* tubifex = nullptr;
    SceneElement* tubifexSegments = nullptr;
    SceneElement* spinners = nullptr;
    SceneElement* spinnerSatellites = nullptr;
    SceneElement* spinnerTails = nullptr;
    SceneElement* debris = nullptr;
    SceneElement* titleLogos = nullptr;
    SceneElement* creditsBanners = nullptr;
    SceneElement* creatureTrackers = nullptr;

    ElementSnapshot trailerSnapshot;
    ElementSnapshot wormSnapshot;
    ElementSnapshot spinnerSnapshot;
    ElementSnapshot meteorSnapshot;
    ElementSnapshot tubifexSnapshot;
};

extern MarvaneElements marvaneElements;

// Deletes every element of every list and empties the snapshots.
void resetMarvaneElements();
// Members of one list.
int countElements(const SceneElement* list);
