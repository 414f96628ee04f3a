#pragma once
#include "MotionBody.h"
#include "Vertex.h"

class RasterizerBase;

struct Rgb
{
    float r, g, b;
};

// A light, creature or overlay picture of the Marvane scene: a point body with colour, size and
// age, drawn as a flickering screen-aligned square. Each class keeps its own list (newest first)
// and one walker that draws and moves the whole list once per frame.
class SceneElement : public MotionBody
{
  public:
    SceneElement();

    // Counts the age up to the lifetime; never kills.
    virtual void update();
    virtual void spawn();
    // Along the billboard axes, the height stretched: for the 2-D pictures.
    virtual void drawStretched(RasterizerBase* rasterizer, float stretch);
    // Along the billboard diagonals, scaled by "Cell Size": the glows.
    virtual void draw(RasterizerBase* rasterizer);

    // Puts this element at the front of a class list.
    void linkInto(SceneElement*& head);

    float size = 8.0f;
    float age = 0.0f;
    Rgb colour = {0.0f, 0.0f, 0.0f};
    float intensity;
    float lifetime = 1e8f;
    SceneElement* parent = nullptr;
    SceneElement* next = nullptr;
    int depth = 1;
    // Chain classes spawn one child once; the count stays 1 even when its allocation failed.
    int childCount = 0;
    SceneElement* child = nullptr;
    bool dead = false;
    float flickerLevel = 1.0f;
    float flickerStep = 0.2f;
    float flickerFloor = 0.6f;

  protected:
    // Steps the flicker and gives the vertex colour; false when the element is too small to draw.
    bool flicker(Rgb* lit);
};

// Deletes the dead elements of a list; the survivors end up in reversed order.
void pruneDead(SceneElement** head);
// Keeps a chain link on the line from its parent through its last place, age / 2 away.
void followParent(SceneElement* element);
inline Rgb operator*(const Rgb& c, float k)
{
    return {c.r * k, c.g * k, c.b * k};
}

// A quad or line vertex with alpha 1.
Vertex litVertex(const Vec3& position, const Rgb& colour, float u = 0.0f, float v = 0.0f);
