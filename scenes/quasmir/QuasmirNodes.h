#pragma once
#include "Vec3.h"

class ChaseCamera;
class EffectNode;
class NeighbourTable;
struct NeighbourHit;
class QuasmirSettings;

// Everything the star field keeps for the whole process: one list per node kind (newest
// first), the counters some kinds keep, the neighbour table, the chase camera and the shared
// values the kinds publish to each other.
struct QuasmirNodes
{
    static constexpr int ringDirectionCount = 32;

    EffectNode* stars = nullptr;
    EffectNode* neighbourPulses = nullptr;
    EffectNode* supernovae = nullptr;
    EffectNode* novaMeteors = nullptr;
    EffectNode* meteorSparks = nullptr;
    EffectNode* blackHoleFlashes = nullptr;
    EffectNode* shockParticles = nullptr;
    EffectNode* shockTrails = nullptr;
    EffectNode* diskParticles = nullptr;
    EffectNode* starDiskParticles = nullptr;
    EffectNode* jetParticles = nullptr;

    int starCount = 0;
    int starDiskParticleCount = 0;
    int jetParticleCount = 0;

    NeighbourTable* neighbours = nullptr;
    // The last neighboursOf of frameStars, which the star being walked reads.
    const NeighbourHit* neighbourHits = nullptr;
    int neighbourCount = 0;
    ChaseCamera* chaseCamera = nullptr;

    double lastSupernovaMarking = 0.0; // scene time
    float shockRadius = 0.0f;
    Vec3 ringDirections[ringDirectionCount] = {};
    bool brightJets = false; // the disk particles' colour scheme
    float jetColourTimer = 3.0f;
    float cameraPathRadius = 75.0f;
};

extern QuasmirNodes quasmirNodes;

// Deletes every node of every list (a meteor takes its camera with it), then the neighbour
// table, and puts every value back to its start.
void resetQuasmirNodes();
// Deletes the stars, which are registered in the table, then the table.
void deleteStarField();
int countNodes(const EffectNode* list);
// The Quasmir group of the run's settings.
QuasmirSettings& quasmirSettings();
