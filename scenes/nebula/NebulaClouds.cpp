// The cloud textures: painted texel by texel from the noise, the initial pass in one go and the
// final one within a budget of texels per frame that follows the frame rate.
#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "Nebula.h"
#include "NebulaColour.h"
#include "RasterizerBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr float cloudRadius = 1.5f;
constexpr float smoothFrameRate = 35.0f;
constexpr float budgetGrowth = 1.05f;
constexpr float budgetShrink = 0.95f;
constexpr int progressFont = 326;
constexpr const char* progressFormat = "%0.0f%%";

bool anyLit(const unsigned char* pixels, int count)
{
    return std::any_of(pixels, pixels + count, [](unsigned char byte) { return byte != 0; });
}

unsigned char channelByte(float value)
{
    return static_cast<unsigned char>(value * 255.0f);
}
} // namespace

void Nebula::cloudTexel(const NebulaFace* leaf, unsigned char* pixels, int side, int texel)
{
    // Texels run row by row. With side 8, texel 19 is x 3, y 2, so the point lies 3/7 from corner
    // 0 towards corner 3 and 2/7 towards corner 1, then is pushed out to radius 1.5.
    int x = texel % side;
    int y = texel / side;
    float across = static_cast<float>(x) / static_cast<float>(side - 1);
    float down = static_cast<float>(y) / static_cast<float>(side - 1);
    const Vec3& c0 = *leaf->corners[0].cube;
    const Vec3& c1 = *leaf->corners[1].cube;
    const Vec3& c3 = *leaf->corners[3].cube;
    Vec3 q = {c0.x + across * (c3.x - c0.x) + down * (c1.x - c0.x),
              c0.y + across * (c3.y - c0.y) + down * (c1.y - c0.y),
              c0.z + across * (c3.z - c0.z) + down * (c1.z - c0.z)};
    vec3Scale(&q, cloudRadius / std::sqrt(lengthSquared(&q)));
    Vec3 hsv = nebulaColour(&q);
    Vec3 rgb;
    hsvToRgb(&rgb, &hsv);
    unsigned char* pixel = pixels + 3 * texel;
    pixel[0] = channelByte(rgb.x);
    pixel[1] = channelByte(rgb.y);
    pixel[2] = channelByte(rgb.z);
}

bool Nebula::refineClouds(int budget, int side)
{
    // The image is made once per pass at that pass's side and reused for every leaf; each leaf
    // overwrites all its texels before finishLeaf reads them.
    if (!workImage) {
        workImage = std::make_unique<Image>();
        workImage->initImage(side, side, ImageType24);
    }
    int width = 0;
    int height = 0;
    unsigned char* pixels = workImage->imageLevel(0, &width, &height);
    const int area = side * side;
    while (cursor.leaf < leafCount) {
        NebulaFace* leaf = leaves[cursor.leaf];
        // Leaves found black in an earlier pass are skipped without spending any budget.
        if (!leaf->hasClouds) {
            cursor = {cursor.leaf + 1, 0};
            continue;
        }
        int remaining = area - cursor.texelsDone;
        // When the budget falls short of the leaf's remainder, paint what it covers, keep the
        // cursor and stop. With side 32 (1024 texels) and a budget of 128, one leaf takes eight
        // calls.
        if (budget < remaining) {
            for (int i = 0; i < budget; ++i)
                cloudTexel(leaf, pixels, side, cursor.texelsDone + i);
            cursor.texelsDone += budget;
            // Progress counts finished leaves: leaf 96 of 384 shows as 25%.
            refineProgress = static_cast<float>(cursor.leaf) / leafCount;
            return false;
        }
        for (int i = cursor.texelsDone; i < area; ++i)
            cloudTexel(leaf, pixels, side, i);
        budget -= remaining;
        finishLeaf(leaf, side, pixels);
        cursor = {cursor.leaf + 1, 0};
    }
    finishPass(side);
    return true;
}

// A leaf whose clouds came out entirely black gets no texture and is not drawn any more.
void Nebula::finishLeaf(NebulaFace* leaf, int side, const unsigned char* pixels)
{
    if (!anyLit(pixels, 3 * side * side)) {
        leaf->hasClouds = false;
        return;
    }
    // Initial textures sit at 8192 + leafIndex and final ones at 16384 + leafIndex, so both sets
    // can exist at once.
    int base = side == initialTextureSide ? initialTextureBase : finalTextureBase;
    rasterizer->createTexture(base + leaf->leafIndex, MipSingleLevel, workImage.get(), WrapRepeat,
                              WrapRepeat, FilterLinear, FilterLinear);
}

// Texel centres meet at the patch edges.
void Nebula::finishPass(int side)
{
    // With side 8, m is 0.0625, so the UVs run from 0.0625 to 0.9375.
    float m = 0.5f / static_cast<float>(side);
    const float uv[4][2] = {{m, m}, {m, 1.0f - m}, {1.0f - m, 1.0f - m}, {1.0f - m, m}};
    for (int i = 0; i < 4; ++i) {
        Vertex& v = quadTemplates[i];
        v.r = v.g = v.b = cloudBrightness;
        v.a = 1.0f;
        v.u = uv[i][0];
        v.v = uv[i][1];
    }
    // Dropping the image and zeroing the cursor lets the next pass start at leaf 0 with an image
    // of its own side.
    workImage.reset();
    cursor = {};
}

void Nebula::refineNebula()
{
    if (!initialPassDone) {
        // The initial budget covers every texel of every leaf, e.g. 8 × 8 × 384 = 24576, so this
        // pass finishes in one call.
        initialPassDone =
            refineClouds(initialTextureSide * initialTextureSide * leafCount, initialTextureSide);
        return;
    }
    // If the final side is no larger than the initial one, there is no final pass, and drawClouds
    // keeps using the initial textures.
    if (finalPassDone || initialTextureSide >= finalTextureSide)
        return;
    finalPassDone = refineClouds(static_cast<int>(texelBudget), finalTextureSide);
    drawProgress();
    adjustBudget();
}

void Nebula::drawProgress()
{
    const ApplicationObject& app = *ApplicationObject::current;
    if (!app.saverMode || !app.global->showNebulaRefinementProgress)
        return;
    char text[16];
    std::snprintf(text, sizeof text, progressFormat, refineProgress * 100.0f);
    rasterizer->drawTextDefault(progressFont, 1.0f, 16.0f, text);
}

void Nebula::adjustBudget()
{
    // Each step moves the budget by 5%: 128 becomes 134.4 above 35 frames per second and 121.6
    // otherwise, always kept within 64..4096.
    texelBudget *= frameRate() > smoothFrameRate ? budgetGrowth : budgetShrink;
    texelBudget = std::clamp(texelBudget, minBudget, maxBudget);
}
