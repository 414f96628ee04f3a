/*
 * Gives the base class its constructor, destructor, do-nothing device slots and zero or null query
 * results, plus two helpers shared by the plug-ins. One gives the clip-space w of a point. The
 * other is a full-screen darkening pass drawn through the virtual slots, so it reaches the
 * plug-in's own device.
 */
#include "RasterizerBase.h"
#include "Font.h"

// Device operations are empty here: every plug-in supplies its own.

RasterizerBase::RasterizerBase()
{
    // Only the world matrix starts as the identity; the clip, projection and view matrices start
    // as all zeros.
    setIdentity(&worldMatrix);
}

// Its fonts go with it: a later rasterizer at the same address must build its own textures.
RasterizerBase::~RasterizerBase()
{
    forgetFonts(this);
}

void RasterizerBase::open(HWND) {}
void RasterizerBase::close() {}
void RasterizerBase::clear(bool, float, float, float, float, bool, float) {}
void RasterizerBase::setCamera(const Vec3*, const Vec3*, const Vec3*, float, float, float) {}
void RasterizerBase::set2DProjection(float, float, float, float, float, float) {}
void RasterizerBase::setViewport(int, int, int, int) {}
void RasterizerBase::endFrame() {}
void RasterizerBase::enable(int) {}
void RasterizerBase::disable(int) {}
void RasterizerBase::beginPrimitives(int) {}
void RasterizerBase::endPrimitives() {}
void RasterizerBase::drawTexturedTriangle(const Vertex*, const Vertex*, const Vertex*) {}
void RasterizerBase::drawTriangle(const Vertex*, const Vertex*, const Vertex*) {}
void RasterizerBase::drawTexturedQuad(const Vertex*, const Vertex*, const Vertex*, const Vertex*) {}
void RasterizerBase::drawQuad(const Vertex*, const Vertex*, const Vertex*, const Vertex*) {}
void RasterizerBase::drawTexturedLine(const Vertex*, const Vertex*) {}
void RasterizerBase::drawLine(const Vertex*, const Vertex*) {}
void RasterizerBase::drawPoint(const Vertex*) {}
void RasterizerBase::setBlend(int, int) {}
void RasterizerBase::setParameter(int, float) {}
void RasterizerBase::selectTexture(int, int, int) {}
void RasterizerBase::setPassThrough(bool) {}

int RasterizerBase::getMaxTextureSize()
{
    return 0;
}

const char* RasterizerBase::getDescription()
{
    return nullptr;
}

void RasterizerBase::setWorldMatrix(Matrix4 world)
{
    // The billboard axes are rows of view x world, so they are recomputed after each new world
    // matrix.
    matrixCopy(worldMatrix.m, world.m);
    updateBillboardAxes();
}

int RasterizerBase::getTextureMemory()
{
    return 0;
}

float RasterizerBase::planeDistance(const Vec3* point) const
{
    // Elements 12-15 are row 3 of clipMatrix; dotted with (x, y, z, 1) they give the w the point
    // has in clip space.
    const float* w = &clipMatrix.m[12];
    return w[0] * point->x + w[1] * point->y + w[2] * point->z + w[3];
}

void RasterizerBase::drawMotionBlurOverlay(const Colour* c)
{
    set2DProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    // Destination colour with a zero source factor leaves destination x vertex colour. With c =
    // (1, 0.5, 0.5, 0.8) the factors are 0.8, 0.4 and 0.4, so a red of 200 becomes 160.
    setBlend(BlendDestinationColour, BlendZero);
    // With texturing off, the vertex colour alone is the factor.
    disable(FeatureTexture2D);
    beginPrimitives(PrimitiveQuads);
    const float right = viewportWidth + 1.0f;
    const float bottom = viewportHeight + 1.0f;
    const float r = c->r * c->a;
    const float g = c->g * c->a;
    const float b = c->b * c->a;
    const Vertex corners[4] = {{0.0f, 0.0f, 0.0f, r, g, b, 1.0f, 0.0f, 0.0f},
                               {right, 0.0f, 0.0f, r, g, b, 1.0f, 0.0f, 0.0f},
                               {right, bottom, 0.0f, r, g, b, 1.0f, 0.0f, 0.0f},
                               {0.0f, bottom, 0.0f, r, g, b, 1.0f, 0.0f, 0.0f}};
    drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    // The projection, blend and texture state set here are not restored.
    endPrimitives();
}
