// Drawing the sky: the orbit camera, visibility by selection, the clouds and the two star passes.
#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "Nebula.h"
#include "NebulaStar.h"
#include "RasterizerBase.h"

#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double pitchRate = 0.175;
constexpr double yawRate = -0.050372;
constexpr float orbitFieldOfView = 90.0f;
constexpr float orbitNear = 1.01f;
constexpr float orbitFar = 65536.0f;
constexpr float spriteScale = 4.0f;
constexpr int configureStarShare = 3;
constexpr int previewStarShare = 5;
constexpr int lastTestedDepth = 1;

bool isLeaf(const NebulaFace* node)
{
    return node->depth >= NebulaFace::leafDepth;
}

// Every flag is cleared before each cull, so nothing stays visible from the previous camera.
void clearVisible(NebulaFace* node)
{
    node->visible = false;
    if (!isLeaf(node)) {
        for (NebulaFace* child : node->children)
            clearVisible(child);
    }
}

Vertex cornerVertex(const CornerRef& corner, bool skyPoints)
{
    // Clouds are culled with cube corners and stars with sky-sphere corners, matching where each
    // is drawn.
    const Vec3& p = skyPoints ? *corner.sky : *corner.cube;
    return {p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
}

// One level of the visibility pass: visible nodes above the level hand it to their children;
// the root and its quarters are tested, anything deeper under a visible quarter is visible.
void cullLevel(RasterizerBase* rasterizer, NebulaFace* node, int level, bool skyPoints)
{
    if (node->depth < level && node->visible) {
        for (NebulaFace* child : node->children)
            cullLevel(rasterizer, child, level, skyPoints);
        return;
    }
    if (node->depth > lastTestedDepth) {
        node->visible = true;
        return;
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = cornerVertex(node->corners[i], skyPoints);
    // The node's table index becomes its selection name, which cullFace reads back from the hits.
    rasterizer->loadName(node->name);
    rasterizer->selectQuad(&v[0], &v[1], &v[2], &v[3]);
}
} // namespace

void Nebula::orbitCamera()
{
    double t = frameTimer.sceneTime;
    // Pitch swings between -45° and +45°: (sin + 1) spans 0..2, times π/4 gives 0..π/2, then π/4
    // is subtracted. Its period is 2π/0.175, about 35.9 s, while the yaw turns once every
    // 2π/0.050372, about 124.7 s.
    double pitch = (std::sin(pitchRate * t) + 1.0) * pi / 2.0 * 0.5 - pi / 4.0;
    double yaw = yawRate * t;
    // cos(pitch) scales the horizontal part, so the eye stays on the unit sphere.
    Vec3 eye = {static_cast<float>(std::cos(yaw) * std::cos(pitch)),
                static_cast<float>(std::sin(pitch)),
                static_cast<float>(std::sin(yaw) * std::cos(pitch))};
    Vec3 target = {0.0f, 0.0f, 0.0f};
    Vec3 up = {0.0f, 1.0f, 0.0f};
    rasterizer->setCamera(&eye, &target, &up, orbitFieldOfView, orbitNear, orbitFar);
}

void Nebula::drawNebula()
{
    const ApplicationObject& app = *ApplicationObject::current;
    // With motion blur the clouds add to the dimmed previous frame.
    rasterizer->setBlend(BlendOne, app.display->motionBlurValue <= 0 ? BlendZero : BlendOne);
    rasterizer->enable(FeatureDither);
    if (app.nebula->showNebula) {
        for (NebulaFace* root : roots) {
            cullFace(root, false);
            drawClouds(root);
        }
    }

    int count = starsPerLeaf();
    selectNodeTexture(rasterizer, starTexture);
    rasterizer->beginPrimitives(PrimitiveQuads);
    for (NebulaFace* root : roots) {
        // Stars are culled again with sky points because they lie on the sphere, not on the cube
        // faces.
        cullFace(root, true);
        drawStars(root, StarPass::sprites, count);
    }
    rasterizer->endPrimitives();

    rasterizer->disable(FeatureTexture2D);
    rasterizer->setBlend(BlendSourceAlpha, BlendOne);
    rasterizer->enable(FeaturePointSmooth);
    rasterizer->beginPrimitives(PrimitivePoints);
    // The point pass calls no cullFace; it relies on the visible flags left by the sprite pass's
    // sky-point cull.
    for (NebulaFace* root : roots)
        drawStars(root, StarPass::points, count);
    rasterizer->endPrimitives();

    refineNebula();
}

void Nebula::cullFace(NebulaFace* root, bool skyPoints)
{
    clearVisible(root);
    rasterizer->resetSelection();
    // Each level's hits are read before the next level runs, so level L+1 descends only below
    // nodes hit at level L. Hits outside the used node range are ignored.
    for (int level = 0; level <= NebulaFace::leafDepth; ++level) {
        cullLevel(rasterizer, root, level, skyPoints);
        int count = 0;
        const int* hits = rasterizer->getSelectionHits(&count);
        for (int i = 0; i < count; ++i) {
            if (hits[i] >= 0 && hits[i] < nodesUsed)
                nodes[hits[i]].visible = true;
        }
    }
    // Leaves the rasterizer in rendering mode once the selection levels are done.
    rasterizer->setRenderMode(RenderModeRender);
}

void Nebula::drawClouds(const NebulaFace* node)
{
    if (!node->visible)
        return;
    if (!isLeaf(node)) {
        for (const NebulaFace* child : node->children)
            drawClouds(child);
        return;
    }
    if (!node->hasClouds)
        return;
    // Only the positions change per leaf; the colours and inset UVs were set by finishPass.
    for (int i = 0; i < 4; ++i) {
        quadTemplates[i].x = node->corners[i].cube->x;
        quadTemplates[i].y = node->corners[i].cube->y;
        quadTemplates[i].z = node->corners[i].cube->z;
    }
    // The final textures are used only once the final pass has finished, so the drawn sky never
    // mixes the two sets.
    int base = finalPassDone ? finalTextureBase : initialTextureBase;
    rasterizer->selectTexture(0, base + node->leafIndex, TextureModulate);
    rasterizer->beginPrimitives(PrimitiveQuads);
    rasterizer->drawTexturedQuad(&quadTemplates[0], &quadTemplates[1], &quadTemplates[2],
                                 &quadTemplates[3]);
    rasterizer->endPrimitives();
}

void Nebula::drawStars(const NebulaFace* node, StarPass pass, int count)
{
    if (!node->visible)
        return;
    if (!isLeaf(node)) {
        for (const NebulaFace* child : node->children)
            drawStars(child, pass, count);
        return;
    }
    // The loop stops at count or at the leaf's first null slot. Stars above size 1 go to the
    // sprite pass at four times their size, and the rest go to the point pass.
    for (int i = 0; i < count && node->stars[i]; ++i) {
        NebulaStar* star = node->stars[i];
        bool big = star->size > 1.0f;
        if (big && pass == StarPass::sprites)
            star->drawScaled(rasterizer, spriteScale);
        else if (!big && pass == StarPass::points)
            star->drawAsPoint(rasterizer);
    }
}

// The password-change run draws as many as the saver.
int Nebula::starsPerLeaf() const
{
    const ApplicationObject& app = *ApplicationObject::current;
    // With a density of 32, configure mode draws 10 stars per leaf and preview mode draws 6.
    if (app.configureMode)
        return starDensity / configureStarShare;
    if (app.previewMode)
        return starDensity / previewStarShare;
    return starDensity;
}
