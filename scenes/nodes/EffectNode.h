#pragma once
#include "MotionBody.h"
#include "Vec3.h"

class RasterizerBase;

// A glowing point of the star field and the sky: a screen-aligned textured square with a colour,
// a flicker and a life span. Each kind keeps its live nodes in a singly linked list, newest
// first; a finished node only raises `dead` and is deleted when its list is pruned.
class EffectNode : public MotionBody
{
  public:
    EffectNode();
    ~EffectNode() override = default;

    virtual void update();
    virtual void spawn();
    virtual void draw(RasterizerBase* rasterizer);
    virtual void drawScaled(RasterizerBase* rasterizer, float scale);
    // The list operations act on the list whose head is given; drivers call them through the
    // list's first node.
    virtual void deleteAll(EffectNode** head);
    virtual void prune(EffectNode** head);

    // Pushes the node at the head of its kind's list.
    void linkInto(EffectNode** head);
    // brightness moves by up to flicker either way, at most 1 and at least minBrightness.
    float flickerStep();

    float size = 0.0f; // half-side of the drawn square; below 0.1 nothing is drawn
    float age = 0.0f;
    float lifetime = 100000000.0f;
    float phase = 0.0f;
    Vec3 colour = {0.0f, 0.0f, 0.0f};
    float intensity;
    int dead = 0;
    EffectNode* next = nullptr;
    float brightness = 1.0f;
    float flicker = 0.0f;
    float minBrightness = 0.0f;
};

// What every kind's driver does first: additive blending and the kind's texture.
void selectNodeTexture(RasterizerBase* rasterizer, int textureId);
// The default glow: additive blending and texture 104.
void selectGlowTexture(RasterizerBase* rasterizer);
// One batch of textured quads: `draw` for every node of the list.
void drawNodeList(RasterizerBase* rasterizer, EffectNode* head);
// Deletes the list's dead nodes, through its first node.
void pruneNodeList(EffectNode** head);
