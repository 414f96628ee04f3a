#pragma once
#include "ChaseCamera.h"
#include "EffectNode.h"
#include "QuasmirFixture.h"
#include "RecordingRasterizer.h"
#include "Star.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Keeps no calls, only whether every vertex drawn was finite: long runs stay fast.
class VertexCheckingRasterizer : public RecordingRasterizer
{
  public:
    void drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                          const Vertex* d) override
    {
        for (const Vertex* v : {a, b, c, d})
            check(*v);
    }
    void drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d) override
    {
        drawTexturedQuad(a, b, c, d);
    }
    void drawLine(const Vertex* a, const Vertex* b) override
    {
        check(*a);
        check(*b);
    }
    void drawPoint(const Vertex* a) override { check(*a); }

    int badVertices = 0;

  private:
    void check(const Vertex& v)
    {
        for (float f : {v.x, v.y, v.z, v.r, v.g, v.b, v.a})
            badVertices += std::isfinite(f) ? 0 : 1;
    }
};

// Far above anything the rules make at the soak settings, far below a list that keeps growing.
constexpr int sparseListLimit = 60000;

inline testing::AssertionResult finiteList(const EffectNode* list)
{
    for (; list; list = list->next) {
        if (!finite(list->position) || !std::isfinite(list->size))
            return testing::AssertionFailure()
                   << "a node at (" << list->position.x << ", " << list->position.y << ", "
                   << list->position.z << ") of size " << list->size;
    }
    return testing::AssertionSuccess();
}

// The counters agree with their lists, the stars and the star disk stay within their limits,
// no list runs away and every node and the chase camera are finite.
inline testing::AssertionResult soundStarField(int diskLimit)
{
    const QuasmirNodes& q = quasmirNodes;
    if (q.starCount != countNodes(q.stars) || q.starCount > std::max(60, starLimit()))
        return testing::AssertionFailure() << q.starCount << " stars";
    if (q.starDiskParticleCount != countNodes(q.starDiskParticles) ||
        q.starDiskParticleCount > diskLimit)
        return testing::AssertionFailure() << q.starDiskParticleCount << " star disk particles";
    if (q.jetParticleCount != countNodes(q.jetParticles))
        return testing::AssertionFailure() << q.jetParticleCount << " jets counted";
    const EffectNode* lists[] = {
        q.stars,         q.neighbourPulses,   q.supernovae,     q.novaMeteors,
        q.meteorSparks,  q.blackHoleFlashes,  q.shockParticles, q.shockTrails,
        q.diskParticles, q.starDiskParticles, q.jetParticles};
    for (const EffectNode* list : lists) {
        if (countNodes(list) > sparseListLimit)
            return testing::AssertionFailure() << "a list of " << countNodes(list);
        testing::AssertionResult nodes = finiteList(list);
        if (!nodes)
            return nodes;
    }
    if (q.chaseCamera && !finite(q.chaseCamera->position))
        return testing::AssertionFailure() << "the chase camera left the finite world";
    return testing::AssertionSuccess();
}
