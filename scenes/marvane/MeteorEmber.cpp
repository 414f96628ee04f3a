/*
 * Embers start at their Meteor with 90% of its velocity plus a random throw, capped at speed 50.
 * They then fade by fixed factors each frame rather than by age: blue goes first, then green and
 * red together. An ember is marked dead once its red is low, and dead embers are pruned after the
 * walk. The walker draws before stepping, so a new ember shows once at its birth point.
 */
#include "MeteorEmber.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "Meteor.h"
#include "RasterizerBase.h"

namespace {
constexpr float throwSpeed = 4.0f;
constexpr float fastest = 50.0f;
constexpr float sizeScale = 1.6785181e-5f; // rand() to 0..0.55
constexpr float blueScale = 6.103702e-6f;  // rand() to 0..0.2
constexpr float blueGone = 1.0f / 255.0f;  // 0.003921569
constexpr float redGone = 1.0f / 17.0f;    // 0.05882353
constexpr int emberTexture = 201;

// Scales v down to length most and keeps its direction: length 100 with most 50 gives v * 0.5.
Vec3 limited(Vec3 v, float most)
{
    float l = length(v);
    return l > most ? v * (most / l) : v;
}
} // namespace

MeteorEmber::MeteorEmber(const Meteor& meteor)
{
    position = meteor.position;
    velocity = limited(randomOffset(throwSpeed) + meteor.velocity * 0.9f, fastest);
    size = 0.55f + static_cast<float>(sceneRand()) * sizeScale;
    maxSpeed = fastest;
    float green = 0.7f + 0.1f * unitRandom();
    float blue = 0.3f + static_cast<float>(sceneRand()) * blueScale;
    colour = {0.9999f, green, blue};
    flickerStep = 0.3f;
    flickerFloor = 0.5f;
    linkInto(marvaneElements.meteorEmbers);
}

void MeteorEmber::update()
{
    age += frameTimer.frameDelta;
    colour.b *= 0.9f;
    // Green shrinks by a factor between 0.93 and 0.97 each frame, so it wavers as it fades.
    colour.g *= 0.95f + 0.02f * signedUnitRandom();
    // Blue starting at 0.3 needs about 42 steps of 0.9 to fall below 1/255. Red starting at 0.9999
    // then needs 27 more to fall below 1/17.
    if (colour.b < blueGone) {
        colour.g *= 0.9f;
        colour.r *= 0.9f;
    }
    if (colour.r < redGone)
        dead = true;
}

void frameMeteorEmbers(RasterizerBase* rasterizer)
{
    glowState(rasterizer, emberTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.meteorEmbers);
    forEachElement<MeteorEmber>(marvaneElements.meteorEmbers, [](MeteorEmber& e) {
        e.integrate();
        e.update();
    });
    pruneIfAny(&marvaneElements.meteorEmbers);
}
