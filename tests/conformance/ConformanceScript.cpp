#include "ConformanceScript.h"

#include "RasterizerBase.h"

namespace {
// The clear colour (0.8, 0.6, 0.4) multiplied by the motion-blur overlay's 0.5 grey.
constexpr Rgb background = {102, 77, 51};
constexpr int textureId = 900;
constexpr int rampTextureId = 901;
constexpr int textFont = 326;

struct Rect
{
    float left, top, right, bottom;
};

void quad2D(RasterizerBase& r, Rect at, float red, float green, float blue, float alpha = 1.0f)
{
    const Vertex corners[4] = {
        {at.left, at.top, 0, red, green, blue, alpha, 0, 0},
        {at.right, at.top, 0, red, green, blue, alpha, 0, 0},
        {at.right, at.bottom, 0, red, green, blue, alpha, 0, 0},
        {at.left, at.bottom, 0, red, green, blue, alpha, 0, 0},
    };
    r.beginPrimitives(PrimitiveQuads);
    r.drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    r.endPrimitives();
}

// A square of half-side 0.3 around (x, y) in the plane z = 0.
void quad3D(RasterizerBase& r, float x, float y, float red, float green, float blue)
{
    const float h = 0.3f;
    const Vertex corners[4] = {
        {x - h, y - h, 0, red, green, blue, 1, 0, 0},
        {x + h, y - h, 0, red, green, blue, 1, 0, 0},
        {x + h, y + h, 0, red, green, blue, 1, 0, 0},
        {x - h, y + h, 0, red, green, blue, 1, 0, 0},
    };
    r.beginPrimitives(PrimitiveQuads);
    r.drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    r.endPrimitives();
}

Matrix4 scaleTranslate(float scaleX, float moveY)
{
    Matrix4 m;
    setIdentity(&m);
    m.m[0] = scaleX;
    m.m[7] = moveY;
    return m;
}

void blendedQuads(RasterizerBase& r)
{
    r.setBlend(BlendOne, BlendOne);
    quad2D(r, {10, 10, 50, 50}, 0.5f, 0.0f, 0.0f);
    r.setBlend(BlendSourceAlpha, BlendOne);
    quad2D(r, {60, 10, 100, 50}, 0.0f, 0.8f, 0.0f, 0.5f);
    r.setBlend(BlendDestinationColour, BlendZero);
    quad2D(r, {110, 10, 150, 50}, 0.5f, 1.0f, 0.5f);
    // Added, then multiplied where the two overlap.
    r.setBlend(BlendOne, BlendOne);
    quad2D(r, {160, 10, 200, 50}, 0.0f, 0.0f, 0.6f);
    r.setBlend(BlendDestinationColour, BlendZero);
    quad2D(r, {180, 10, 220, 50}, 0.5f, 0.5f, 0.5f);
}

// The same 2-D shape before and after the world matrix is set must land in the same place.
void worldMatrixIn2D(RasterizerBase& r)
{
    r.setBlend(BlendOne, BlendOne);
    quad2D(r, {10, 60, 40, 90}, 0.0f, 0.5f, 0.0f);
    r.setWorldMatrix(scaleTranslate(1.0f, 0.0f));
    quad2D(r, {50, 60, 80, 90}, 0.0f, 0.5f, 0.0f);
    r.setWorldMatrix(scaleTranslate(0.5f, 0.0f));
    quad2D(r, {200, 60, 260, 90}, 0.0f, 0.5f, 0.0f);
    r.setWorldMatrix(scaleTranslate(1.0f, 0.0f));
}

// Smoothed, as the scenes draw them; added light keeps the centre pixels at full colour.
void linesAndPoints(RasterizerBase& r)
{
    r.enable(FeaturePointSmooth);
    r.enable(FeatureLineSmooth);
    r.setBlend(BlendOne, BlendOne);
    const Vertex thin[2] = {{10, 110.5f, 0, 0.6f, 0.6f, 0.6f, 1, 0, 0},
                            {150, 110.5f, 0, 0.6f, 0.6f, 0.6f, 1, 0, 0}};
    const Vertex wide[2] = {{10, 120.5f, 0, 0.6f, 0.6f, 0.6f, 1, 0, 0},
                            {150, 120.5f, 0, 0.6f, 0.6f, 0.6f, 1, 0, 0}};
    r.setParameter(ParameterLineWidth, 1.5f);
    r.beginPrimitives(PrimitiveLines);
    r.drawLine(&thin[0], &thin[1]);
    r.endPrimitives();
    r.setParameter(ParameterLineWidth, 2.5f);
    r.beginPrimitives(PrimitiveLines);
    r.drawLine(&wide[0], &wide[1]);
    r.endPrimitives();
    const Vertex points[2] = {{200.5f, 110.5f, 0, 0.6f, 0.6f, 0.6f, 1, 0, 0},
                              {220.5f, 110.5f, 0, 0.6f, 0.6f, 0.6f, 1, 0, 0}};
    r.beginPrimitives(PrimitivePoints);
    r.drawPoint(&points[0]);
    r.drawPoint(&points[1]);
    r.endPrimitives();
    r.disable(FeaturePointSmooth);
    r.disable(FeatureLineSmooth);
}

// 16 x 16 texels in four quadrants, red, green / blue, white, drawn texel for pixel.
void texturedQuad(RasterizerBase& r)
{
    Image image;
    image.initImage(16, 16, ImageType24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool right = x >= 8;
            const bool bottom = y >= 8;
            const bool white = right && bottom;
            image.setPixelChannel0(x, y, (!right && !bottom) || white ? 255 : 0);
            image.setPixelChannel1(x, y, (right && !bottom) || white ? 255 : 0);
            image.setPixelChannel2(x, y, (!right && bottom) || white ? 255 : 0);
        }
    }
    r.createTexture(textureId, MipSingleLevel, &image, WrapClamp, WrapClamp, FilterNearest,
                    FilterNearest);
    r.selectTexture(0, textureId, TextureModulate);
    r.setBlend(BlendOne, BlendZero);
    const Vertex corners[4] = {
        {240, 110, 0, 1, 1, 1, 1, 0, 0},
        {256, 110, 0, 1, 1, 1, 1, 1, 0},
        {256, 126, 0, 1, 1, 1, 1, 1, 1},
        {240, 126, 0, 1, 1, 1, 1, 0, 1},
    };
    r.beginPrimitives(PrimitiveQuads);
    r.drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    r.endPrimitives();
    r.disable(FeatureTexture2D);
}

// Camera at z = -10 looking at the origin; the x axis is mirrored by the projection, so world
// (3, -3) shows left of the centre and (-3, -3) right of it.
void camera3D(RasterizerBase& r)
{
    const Vec3 eye = {0, 0, -10};
    const Vec3 target = {0, 0, 0};
    const Vec3 up = {0, 1, 0};
    r.setCamera(&eye, &target, &up, 60.0f, 1.0f, 100.0f);
    r.disable(FeatureTexture2D);
    r.setBlend(BlendOne, BlendOne);
    quad3D(r, 3, -3, 0.5f, 0.5f, 0.0f);
    r.setWorldMatrix(scaleTranslate(1.0f, 0.0f));
    quad3D(r, -3, -3, 0.5f, 0.5f, 0.0f);
    r.setWorldMatrix(scaleTranslate(1.0f, -1.5f));
    quad3D(r, 0, -3, 0.5f, 0.5f, 0.0f);
    r.setWorldMatrix(scaleTranslate(1.0f, 0.0f));
}

// 8 x 8 texels, red 32 a column and green 32 a row, so that every texel tells its column and its
// row apart; filtered between texel centres, both grow smoothly. Multiples of 8 pass through
// the Glide card's 565 texels undithered.
void createRampTexture(RasterizerBase& r)
{
    constexpr int side = 8;
    constexpr int step = 32;
    Image image;
    image.initImage(side, side, ImageType24);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.setPixelChannel0(x, y, step * x);
            image.setPixelChannel1(x, y, step * y);
            image.setPixelChannel2(x, y, 0);
        }
    }
    r.createTexture(rampTextureId, MipSingleLevel, &image, WrapRepeat, WrapRepeat, FilterLinear,
                    FilterLinear);
}

// With the eye at the origin looking along z, a field of view of 60 degrees and w the depth, a
// point (X, Y) at depth w shows at x = 160 (1 - 0.75 cot 30 X / w), y = 120 (1 - cot 30 Y / w),
// the x axis mirrored: the corner that shows at (x, y) with that w.
Vertex recedingCorner(float x, float y, float w, float u, float v)
{
    const float cot30 = 1.7320508f;
    const float halfWidth = conformanceWidth / 2.0f;
    const float halfHeight = conformanceHeight / 2.0f;
    const float aspect = halfHeight / halfWidth;
    return {(1.0f - x / halfWidth) * w / (aspect * cot30),
            (1.0f - y / halfHeight) * w / cot30,
            w,
            1,
            1,
            1,
            1,
            u,
            v};
}

// A strip of floor receding from w 1 on row 218 (columns 244 to 312) to w 4 on row 138 (columns
// 269.5 to 286.5, a quarter as wide: the strip's sides are parallel, so the texture maps onto it
// alike however it is split into triangles). It is textured from the first texel centre to the
// last, so no filter reaches past the texture's edge whether it wraps or clamps.
void recedingQuad(RasterizerBase& r)
{
    const Vec3 eye = {0, 0, 0};
    const Vec3 target = {0, 0, 1};
    const Vec3 up = {0, 1, 0};
    // A far plane at 65535 leaves w equal to the depth.
    r.setCamera(&eye, &target, &up, 60.0f, 0.5f, 65535.0f);
    createRampTexture(r);
    r.selectTexture(0, rampTextureId, TextureModulate);
    r.setBlend(BlendOne, BlendZero);
    const float first = 1.0f / 16.0f;
    const float last = 15.0f / 16.0f;
    const Vertex corners[4] = {
        recedingCorner(269.5f, 138, 4, first, first),
        recedingCorner(286.5f, 138, 4, last, first),
        recedingCorner(312, 218, 1, last, last),
        recedingCorner(244, 218, 1, first, last),
    };
    r.beginPrimitives(PrimitiveQuads);
    r.drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    r.endPrimitives();
    r.disable(FeatureTexture2D);
}

Rgb added(float r, float g, float b)
{
    return {background.r + static_cast<int>(r * 255), background.g + static_cast<int>(g * 255),
            background.b + static_cast<int>(b * 255)};
}
} // namespace

void drawConformanceScript(RasterizerBase& r)
{
    r.disable(FeatureDither);
    r.clear(true, 0.8f, 0.6f, 0.4f, 1.0f, false, 1.0f);
    const Colour halfGrey = {0.5f, 0.5f, 0.5f, 1.0f};
    r.drawMotionBlurOverlay(&halfGrey);
    r.disable(FeatureTexture2D);
    blendedQuads(r);
    worldMatrixIn2D(r);
    linesAndPoints(r);
    texturedQuad(r);
    r.drawTextDefault(textFont, 10.0f, 140.0f, "Marvane 1.2");
    camera3D(r);
    recedingQuad(r);
    r.endFrame();
}

Rgb conformanceBackground()
{
    return background;
}

namespace {
const std::vector<PixelExpectation> expectedPixels = {
    {"clear then motion blur", 300, 230, background},
    {"blend (46,46) adds", 30, 30, added(0.5f, 0, 0)},
    {"blend (49,46) adds by alpha", 80, 30, added(0, 0.4f, 0)},
    {"blend (53,45) multiplies", 130, 30, {51, 77, 26}},
    {"added only", 170, 30, added(0, 0, 0.6f)},
    {"added then multiplied", 190, 30, {51, 38, 102}},
    {"multiplied only", 210, 30, {51, 38, 26}},
    {"2-D quad without world matrix", 25, 75, added(0, 0.5f, 0)},
    {"2-D quad after identity world matrix", 65, 75, added(0, 0.5f, 0)},
    {"2-D quad not mirrored by the world matrix", 65, 165, background},
    {"2-D world matrix scales x", 115, 75, added(0, 0.5f, 0)},
    {"2-D world matrix scales from the left", 230, 75, background},
    {"line of width 1.5", 80, 110, {255, 230, 204}},
    {"line of width 2.5", 80, 120, {255, 230, 204}},
    {"between the lines", 80, 115, background},
    {"below the wide line", 80, 125, background},
    {"point", 200, 110, {255, 230, 204}},
    {"between the points", 210, 110, background},
    {"texel top left", 244, 114, {255, 0, 0}},
    {"texel top right", 252, 114, {0, 255, 0}},
    {"texel bottom left", 244, 122, {0, 0, 255}},
    {"texel bottom right", 252, 122, {255, 255, 255}},
    {"3-D quad without world matrix", 98, 182, added(0.5f, 0.5f, 0)},
    {"3-D quad after identity world matrix", 222, 182, added(0.5f, 0.5f, 0)},
    {"3-D quad not mirrored by the world matrix", 222, 58, background},
    {"3-D quad moved by the world matrix", 160, 213, added(0.5f, 0.5f, 0)},
    {"3-D quad not where the world matrix moved it from", 160, 182, background},
    {"right of the text", 200, 150, background},
    // Along a row w is the same, so red grows evenly from the strip's left side to its right.
    // Down the strip 1/w and v/w grow evenly on the screen: a fraction f of the way from the far
    // row to the near one, v = (1/64 + 59/64 f) / (1/4 + 3/4 f), and green is 256 (v - 1/16).
    // Spread evenly over the rows instead, green would be 35 on row 150 and 189 on row 205.
    {"receding texture, middle", 278, 178, {115, 180, 0}},
    {"receding texture, far left", 274, 150, {81, 95, 0}},
    {"receding texture, far right", 282, 150, {152, 95, 0}},
    {"receding texture, near left", 255, 205, {28, 214, 0}},
    {"receding texture, near right", 300, 205, {196, 214, 0}},
};

const std::vector<InkExpectation> expectedInk = {
    {"text", 10, 140, 130, 158},
};

// The quads drawn above, a pixel in from their edges.
const std::vector<FlatExpectation> expectedFlat = {
    {"quad blended (46,46)", 11, 11, 49, 49},
    {"quad blended (49,46)", 61, 11, 99, 49},
    {"quad blended (53,45)", 111, 11, 149, 49},
    {"quad added only", 161, 11, 179, 49},
    {"quads added then multiplied", 181, 11, 199, 49},
    {"quad multiplied only", 201, 11, 219, 49},
    {"2-D quad without world matrix", 11, 61, 39, 89},
    {"2-D quad after identity world matrix", 51, 61, 79, 89},
    {"2-D quad scaled by the world matrix", 101, 61, 129, 89},
    {"3-D quad without world matrix", 94, 178, 102, 186},
    {"3-D quad after identity world matrix", 218, 178, 226, 186},
    {"3-D quad moved by the world matrix", 156, 209, 164, 217},
};
} // namespace

const std::vector<PixelExpectation>& conformancePixels()
{
    return expectedPixels;
}

const std::vector<InkExpectation>& conformanceInk()
{
    return expectedInk;
}

const std::vector<FlatExpectation>& conformanceFlatAreas()
{
    return expectedFlat;
}
