// Shaded quads drawn through a Glide plug-in onto the stand-in card, each reaching past the
// window's edge so that the plug-in's clipper hands the card a polygon of five corners: the card
// queues the polygons of a frame together and draws them later, and each must keep its own
// colours, texture and depth. The frame is compared, pixel for pixel, with the same frame drawn
// while the card is made to draw the first quad before the second comes.
#include "GlidePluginCardTest.h"
#include "GlideTrace.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
#ifdef CARD_TESTS_GLIDE2
#define SHADING_FIXTURE Glide2PolygonShadingTest
const char* const kCards[] = {"Voodoo2"};
#else
#define SHADING_FIXTURE Glide3PolygonShadingTest
// Clip coordinates mapped by the card, and window coordinates mapped by the plug-in.
const char* const kCards[] = {"Voodoo2", "Voodoo Graphics"};
#endif

constexpr int width = cardWindowWidth;
constexpr int height = cardWindowHeight;
constexpr int textureId = 1;
constexpr int textureSide = 8;
constexpr float xScale = static_cast<float>(height) / width;

// A quad corner: where it shows in the window, its depth, colour and texture place.
struct Corner
{
    float x, y, z;
    float r, g, b;
    float u, v;
};

using Quad = std::vector<Corner>;

// Each has one corner beyond a side of the window; the second lies over the middle of the first.
// Colours, texture places and depths differ at every corner, so no two of the card's fan
// triangles share their shading.
const Quad kFirst = {{-30, 20, 2.0f, 1.0f, 0.2f, 0.1f, 0.0f, 0.0f},
                     {100, 10, 3.0f, 0.2f, 1.0f, 0.3f, 1.0f, 0.0f},
                     {110, 90, 4.0f, 0.1f, 0.3f, 1.0f, 1.0f, 1.0f},
                     {20, 100, 2.5f, 0.9f, 0.9f, 0.2f, 0.0f, 1.0f}};
const Quad kSecond = {{60, 40, 3.0f, 0.3f, 0.8f, 0.9f, 0.2f, 0.9f},
                      {150, 30, 2.0f, 1.0f, 0.5f, 0.2f, 0.9f, 0.1f},
                      {190, 80, 3.5f, 0.4f, 0.1f, 0.8f, 0.5f, 0.6f},
                      {70, 110, 2.0f, 0.7f, 1.0f, 0.6f, 0.0f, 0.3f}};

// The point in the scene that shows at the corner's place, at its depth.
Vertex inScene(const Corner& c)
{
    return {(1.0f - 2.0f * c.x / width) * c.z / xScale,
            (1.0f - 2.0f * c.y / height) * c.z,
            c.z,
            c.r,
            c.g,
            c.b,
            1.0f,
            c.u,
            c.v};
}

// Texels of every channel between 64 and 255, none alike their neighbours.
Image texture()
{
    std::vector<PixelChannels> pixels;
    for (unsigned i = 0; i < textureSide * textureSide; ++i) {
        const unsigned hash = i * 2654435761u;
        pixels.push_back({static_cast<int>(64 + (hash >> 8) % 192),
                          static_cast<int>(64 + (hash >> 16) % 192),
                          static_cast<int>(64 + (hash >> 24) % 192), 255});
    }
    return imageOfPixels(ImageType24, textureSide, textureSide, pixels);
}

class SHADING_FIXTURE : public GlidePluginCardTest
{
  protected:
    // With the texture the quads show.
    RasterizerBase& openedWithTexture(const char* card)
    {
        RasterizerBase& r = opened(card);
        Image image = texture();
        r.createTexture(textureId, MipSingleLevel, &image, WrapRepeat, WrapRepeat, FilterLinear,
                        FilterLinear);
        return r;
    }

    static void startFrame(RasterizerBase& r)
    {
        r.disable(FeatureDither);
        r.clear(true, 0, 0, 0, 1, false, 1);
        lookAlongZ(r);
        r.setBlend(BlendOne, BlendZero);
        r.selectTexture(0, textureId, TextureModulate);
        r.enable(FeatureTexture2D);
    }

    static void draw(RasterizerBase& r, const Quad& q)
    {
        const Vertex v[4] = {inScene(q[0]), inScene(q[1]), inScene(q[2]), inScene(q[3])};
        r.drawTexturedQuad(&v[0], &v[1], &v[2], &v[3]);
    }

    // Reading the back buffer makes the card draw everything it has queued.
    static void drawQueuedSoFar()
    {
        std::uint16_t pixel = 0;
        ASSERT_TRUE(grLfbReadRegion(BufferBack, 0, 0, 1, 1, sizeof pixel, &pixel));
    }

    // The frame just shown.
    static std::vector<std::uint16_t> shownFrame()
    {
        std::vector<std::uint16_t> frame(width * height);
        EXPECT_TRUE(grLfbReadRegion(BufferFront, 0, 0, width, height, width * 2, frame.data()));
        return frame;
    }
};

TEST_F(SHADING_FIXTURE, PolygonsQueuedInOneFrameKeepTheirOwnShading)
{
    for (const char* card : kCards) {
        RasterizerBase& r = openedWithTexture(card);
        standInTraceStart();
        startFrame(r);
        draw(r, kFirst);
        draw(r, kSecond);
        r.endFrame();
        const std::vector<std::uint16_t> together = shownFrame();
        EXPECT_EQ(tracedPolygonSizes(), (std::vector<int>{5, 5})) << card;

        startFrame(r);
        draw(r, kFirst);
        drawQueuedSoFar();
        draw(r, kSecond);
        r.endFrame();
        const std::vector<std::uint16_t> apart = shownFrame();

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(together[y * width + x], apart[y * width + x])
                    << card << " at " << x << ", " << y;
        // Inside the first quad alone, and inside the second.
        EXPECT_NE(together[60 * width + 40], 0) << card;
        EXPECT_NE(together[60 * width + 140], 0) << card;
    }
}
} // namespace
