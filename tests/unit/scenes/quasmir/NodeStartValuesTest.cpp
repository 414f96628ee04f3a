/*
 * Checks the starting fields of each effect-node kind when every random draw is at its highest,
 * and where some kinds place themselves. Each row of startValues pairs a kind with a maker and ten
 * expected values in fieldNames order. Before each maker the test rebuilds the node lists and ring
 * directions, because the shock makers read ringDirections and the spark maker also makes a
 * meteor.
 */
#include "BlackHoleFlash.h"
#include "DiskParticle.h"
#include "JetParticle.h"
#include "MeteorSpark.h"
#include "NearlyEqual.h"
#include "NeighbourPulse.h"
#include "NovaMeteor.h"
#include "QuasmirFixture.h"
#include "ShockParticle.h"
#include "ShockTrail.h"
#include "StarDiskParticle.h"
#include "Supernova.h"

namespace {
class NodeStartValuesTest : public QuasmirTest
{
};

// colourGain is set to this before each kind, so kinds that scale their colour by it report 0.6 as
// intensity; the shock trail reports 1.
constexpr float gain = 0.6f;
constexpr float keeps = -1.0f; // the kind keeps the base value, which it never uses

// ringDirections must be built first; the distance of 20 gives the trail's factor e = 1 - 20/33 ≈
// 0.393939.
ShockParticle* shockAtTwenty()
{
    ShockParticle* p = new ShockParticle(quasmirNodes.ringDirections[0]);
    p->distance = 20.0f;
    return p;
}

EffectNode* pulse()
{
    return new NeighbourPulse;
}
EffectNode* supernova()
{
    return new Supernova;
}
EffectNode* meteor()
{
    return new NovaMeteor({1, 2, 3});
}
EffectNode* spark()
{
    // The meteor is made only to give the spark a parent.
    return new MeteorSpark(*new NovaMeteor({}));
}
EffectNode* flash()
{
    return new BlackHoleFlash;
}
EffectNode* shock()
{
    return shockAtTwenty();
}
EffectNode* trail()
{
    return new ShockTrail(*shockAtTwenty());
}
EffectNode* disk()
{
    return new DiskParticle(3, 4, 12);
}
EffectNode* starDisk()
{
    return new StarDiskParticle(3, 4, 12);
}
EffectNode* jet()
{
    return new JetParticle(0.1f, 0.2f, 0.3f);
}

// Ten names, matched by index to StartValues::values and to the actual array in the test.
const char* const fieldNames[] = {"size",    "maxSpeed",      "lifetime", "brightness",
                                  "flicker", "minBrightness", "red",      "green",
                                  "blue",    "intensity"};

// Every random draw is 32767: unit randoms are 1, signed ones -1.
struct StartValues
{
    const char* kind;
    EffectNode* (*make)();
    // Entries equal to keeps are skipped, so -1 itself can never be checked as a start value.
    float values[10]; // in the order of fieldNames
};

// A shock trail from distance 20: e = 1 - 20 / 33, red (0.8 + 0.2) e, green (0.3882 + 0.2) e.
// A jet lives 2 (0.9 + 0.2 r).
const StartValues startValues[] = {
    {"NeighbourPulse", pulse, {0.27f, 10, 0.75f, 1, 0, 1, 0.3137f, 0, 0.4863f, gain}},
    {"Supernova", supernova, {0.08f, keeps, 8, 1, 0.1f, 0.8f, 0, 0, 0, gain}},
    {"NovaMeteor", meteor, {keeps, 25, 240, keeps, keeps, keeps, keeps, keeps, keeps, gain}},
    {"MeteorSpark", spark, {0.325f, 35, 1.2f, 1, 0.3f, 0.5f, 0.9999f, 0.8f, 0.5f, gain}},
    {"BlackHoleFlash", flash, {0.08f, keeps, 3, 1, 0.9f, 0.3f, 1, 1, 1, gain}},
    {"ShockParticle", shock, {1, 160, keeps, 1, 0.1f, 0.7f, 1, 0.9804f, 0.9608f, gain}},
    {"ShockTrail", trail, {0.33f, 65, keeps, 1, 0.3f, 0.5f, 0.393939f, 0.231715f, 0, 1}},
    {"DiskParticle", disk, {0.15f, keeps, 18.25f, 1, 0, 1, 0.9f, 0, 0, gain}},
    {"StarDiskParticle", starDisk, {0.2f, keeps, 18.25f, 1, 0, 1, 0, 0, 1, gain}},
    {"JetParticle", jet, {0.18f, 30, 2.2f, 1, 0.4f, 0.6f, 0.1f, 0.2f, 0.3f, gain}},
};
} // namespace

TEST_F(NodeStartValuesTest, EveryKindStartsWithTheValuesOfItsKind)
{
    for (const StartValues& v : startValues) {
        resetQuasmirNodes();
        buildRingDirections();
        colourGain = gain;
        // randHigh makes every unit random 1, so values with a random term take their upper end; a
        // jet's lifetime, for example, is 2 (0.9 + 0.2) = 2.2.
        scriptRandom({randHigh});
        const EffectNode& node = *v.make();
        const float actual[] = {node.size,     node.maxSpeed,      node.lifetime, node.brightness,
                                node.flicker,  node.minBrightness, node.colour.x, node.colour.y,
                                node.colour.z, node.intensity};
        for (int i = 0; i < 10; ++i) {
            if (v.values[i] != keeps) {
                EXPECT_NEAR(actual[i], v.values[i], 1e-5f) << v.kind << " " << fieldNames[i];
            }
        }
        // Every kind starts at age zero and alive.
        EXPECT_EQ(node.age, 0.0f) << v.kind;
        EXPECT_EQ(node.dead, 0) << v.kind;
    }
}

TEST_F(NodeStartValuesTest, KindsStartWhereTheirMakerSays)
{
    NovaMeteor* meteor = new NovaMeteor({1, 2, 3});
    EXPECT_TRUE(nearVec3(meteor->position, {1, 2, 3}));
    EXPECT_TRUE(nearVec3(meteor->velocity, {0, 0, 0}));
    for (EffectNode* centred : {flash(), jet()})
        EXPECT_TRUE(nearVec3(centred->position, {0, 0, 0}));
    // Ring direction 8 points along +z: the shock starts 0.01 out along it and moves at 2.5 along
    // it.
    ShockParticle* shock = new ShockParticle(quasmirNodes.ringDirections[8]);
    EXPECT_TRUE(nearVec3(shock->position, {0, 0, 0.01f}));
    EXPECT_TRUE(nearVec3(shock->velocity, {0, 0, 2.5f}));
    EXPECT_FLOAT_EQ(shock->distance, 0.0f);
    EXPECT_FLOAT_EQ(shock->fade, 1.0f);
    for (SpiralParticle* spiral : {static_cast<SpiralParticle*>(new DiskParticle(3, 4, 12)),
                                   static_cast<SpiralParticle*>(new StarDiskParticle(3, 4, 12))}) {
        // (3, 4, 12) has length sqrt(9 + 16 + 144) = 13, so the radius is the start point's
        // distance from the origin, and every trail place starts at that point.
        EXPECT_FLOAT_EQ(spiral->radius, 13.0f);
        for (const Vec3& place : spiral->trail)
            EXPECT_TRUE(nearVec3(place, {3, 4, 12}));
    }
}
