// Fonts from the resource pictures, their glyph metrics, and text drawn as textured quads.
#include "BinaryResource.h"
#include "Font.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Font id used by most tests: `getFont` creates its texture under this id, and `metricsOf` reads
// its metrics from the resource one past it.
constexpr int kFont = 326;

// (a, b, c) of a code as the metrics resource holds them.
struct Metrics
{
    // Three floats, 12 bytes, which matches the stride `metricsOf` steps by for each code.
    float a, b, c;
};

// Metrics start at code 32, so code 32 is at byte 0 and 'A' (65) is at 12 x 33 = 396. The copy
// goes through `memcpy` because the resource bytes need not be aligned for float. Callers pass
// only codes of 32 and up.
Metrics metricsOf(int fontId, unsigned char code)
{
    Metrics m;
    std::memcpy(&m, findBinaryResource(fontId + 1) + 12 * (code - 32), sizeof m);
    return m;
}

int advanceOf(int fontId, unsigned char code)
{
    const Metrics m = metricsOf(fontId, code);
    // The cast truncates toward zero. For example, 1.5 + 7.25 + 0.5 + 1 = 10.25 gives 10.
    return static_cast<int>(m.a + m.b + m.c + 1.0f);
}

// Compares all nine components within 1e-5 and names the first one that differs. A caller that
// copies the actual u and v into `expected` compares only position and colour.
testing::AssertionResult nearVertex(const Vertex& expected, const Vertex& actual)
{
    const float e[9] = {expected.x, expected.y, expected.z, expected.r, expected.g,
                        expected.b, expected.a, expected.u, expected.v};
    const float a[9] = {actual.x, actual.y, actual.z, actual.r, actual.g,
                        actual.b, actual.a, actual.u, actual.v};
    for (int i = 0; i < 9; ++i) {
        if (std::abs(e[i] - a[i]) > 1e-5f) {
            return testing::AssertionFailure()
                   << "component " << i << ": expected " << e[i] << ", got " << a[i];
        }
    }
    return testing::AssertionSuccess();
}

// Keeps the pen position every drawText call starts from.
class TextRasterizer : public RecordingRasterizer
{
  public:
    // `drawTextCentred` reaches this override too, so `startX` also shows the start it worked out.
    void drawText(int fontId, float x, float y, const char* text, float r1, float g1, float b1,
                  float a1, float r2, float g2, float b2, float a2) override
    {
        startX.push_back(x);
        RecordingRasterizer::drawText(fontId, x, y, text, r1, g1, b1, a1, r2, g2, b2, a2);
    }

    std::vector<float> startX;
};

class TextDrawingTest : public testing::Test
{
  protected:
    void SetUp() override { resetRastbaseState(); }
    void TearDown() override { resetRastbaseState(); }

    // The pointers point into `rasterizer.calls` and stay valid only until that vector changes.
    std::vector<const RecordedCall*> quads() const
    {
        std::vector<const RecordedCall*> found;
        for (const RecordedCall& call : rasterizer.calls) {
            if (call.name == "drawTexturedQuad") {
                found.push_back(&call);
            }
        }
        return found;
    }

    // Draws "A" with the default colours: the top and bottom corners of its quad.
    void expectDefaultTextColours(const Vec3& top, const Vec3& bottom)
    {
        // The default font's cells are 18 pixels high, so the upper corners sit at y 0 and the
        // lower ones at y 18.
        rasterizer.drawTextDefault(kFont, 0, 0, "A");
        const std::vector<const RecordedCall*> drawn = quads();
        ASSERT_EQ(1u, drawn.size());
        const Vertex& upper = drawn[0]->vertices[0];
        const Vertex& lower = drawn[0]->vertices[3];
        // The expected u and v are copied from the actual vertex, so texture coordinates are not
        // checked here.
        EXPECT_TRUE(nearVertex({0, 0, 0, top.x, top.y, top.z, 1, upper.u, upper.v}, upper));
        EXPECT_TRUE(
            nearVertex({0, 18, 0, bottom.x, bottom.y, bottom.z, 1, lower.u, lower.v}, lower));
    }

    void drawWhite(float x, float y, const char* text)
    {
        rasterizer.drawText(kFont, x, y, text, 1, 1, 1, 1, 1, 1, 1, 1);
    }

    TextRasterizer rasterizer;
};

// A font of 10 x 12 cells with hand-set metrics, put at the head of the font list as if it
// had been built from resources.
constexpr int kHandFont = 777;

struct HandGlyph
{
    unsigned char code;
    Metrics metrics;
    int advance; // a + b + c + 1 truncated toward zero
    // Cell = code - 32, with 16 per row. 'A' is cell 33: column 1 x 10 = 10 and row 2 x 12 = 24.
    // 0xE9 (233) is cell 201: column 9 gives 90 and row 12 gives 144.
    int cellX;
    int cellY;
};

const HandGlyph handGlyphs[] = {
    {' ', {1.0f, 2.0f, 3.0f}, 7, 0, 0},
    {'A', {1.5f, 7.25f, 0.5f}, 10, 10, 24}, // 10.25; code 65 is cell 33
    {'B', {-3.0f, 1.0f, 0.5f}, 0, 20, 24},  // -0.5 truncates to 0, not down to -1
    {0xE9, {0.0f, 8.9f, 0.0f}, 9, 90, 144}, // 9.9 truncates to 9; cell 201
};

const Font* addHandFont(RasterizerBase* rasterizer)
{
    // Zero-initialised, so every code missing from `handGlyphs` gets metrics (0, 0, 0).
    float table[fontMetricCount * 3] = {};
    for (const HandGlyph& glyph : handGlyphs) {
        // Same layout as the metrics resource: three floats per code, counting from 32.
        std::memcpy(&table[3 * (glyph.code - 32)], &glyph.metrics, sizeof glyph.metrics);
    }
    auto font = std::make_unique<Font>();
    font->rasterizer = rasterizer;
    font->textureId = kHandFont;
    font->cellWidth = 10;
    font->cellHeight = 12;
    // The cell size must be set before the metrics, because the test expects cells in units of 10
    // x 12.
    setGlyphMetrics(font.get(), table);
    // Puts the hand font at the head of `fontList` and chains the existing list behind it. A
    // lookup by `kHandFont` then finds it, and the list keeps ownership.
    font->next = std::move(fontList);
    fontList = std::move(font);
    return fontList.get();
}

struct CellCase
{
    unsigned char code;
    int cellX;
    int cellY;
};

TEST_F(TextDrawingTest, GlyphCellsFollowCodeOrderInSixteenColumns)
{
    const Font* font = getFont(&rasterizer, kFont);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(16, font->cellWidth);
    EXPECT_EQ(18, font->cellHeight);
    // 47 is cell 15, so x = 15 x 16 = 240. 48 is cell 16, the second row, so y = 18. 255 is cell
    // 223: column 15 gives x 240 and row 13 gives y 234.
    const CellCase cases[] = {{32, 0, 0},  {33, 16, 0},  {47, 240, 0},
                              {48, 0, 18}, {65, 16, 36}, {255, 240, 234}};
    for (const CellCase& cell : cases) {
        SCOPED_TRACE(cell.code);
        EXPECT_EQ(cell.cellX, font->glyphs[cell.code].cellX);
        EXPECT_EQ(cell.cellY, font->glyphs[cell.code].cellY);
        EXPECT_EQ(18, font->glyphs[cell.code].cellHeight);
    }
}

TEST_F(TextDrawingTest, AdvanceIsTheMetricsSumPlusOne)
{
    // Checks both fonts over every printable and high code against their own metrics resource.
    for (int id : {313, 326}) {
        const Font* font = getFont(&rasterizer, id);
        ASSERT_NE(nullptr, font);
        for (int code = 32; code < 256; ++code) {
            const Metrics m = metricsOf(id, static_cast<unsigned char>(code));
            const Glyph& glyph = font->glyphs[code];
            EXPECT_EQ(advanceOf(id, static_cast<unsigned char>(code)), glyph.advance)
                << "font " << id << " code " << code;
            EXPECT_EQ(m.a, glyph.a);
            EXPECT_EQ(m.b, glyph.b);
            EXPECT_EQ(m.c, glyph.c);
        }
    }
}

TEST_F(TextDrawingTest, GlyphMetricsGiveCellsAndTruncatedAdvancesOfTheFontsCellSize)
{
    const Font* font = addHandFont(&rasterizer);
    for (const HandGlyph& hand : handGlyphs) {
        SCOPED_TRACE(static_cast<int>(hand.code));
        const Glyph& glyph = font->glyphs[hand.code];
        EXPECT_EQ(hand.advance, glyph.advance);
        EXPECT_EQ(hand.cellX, glyph.cellX);
        EXPECT_EQ(hand.cellY, glyph.cellY);
        EXPECT_EQ(12, glyph.cellHeight);
        EXPECT_EQ(hand.metrics.a, glyph.a);
        EXPECT_EQ(hand.metrics.b, glyph.b);
        EXPECT_EQ(hand.metrics.c, glyph.c);
    }
    // 10 + 0 + 9, the last code read as unsigned.
    EXPECT_EQ(19, textWidth(font, "AB\xE9"));
}

TEST_F(TextDrawingTest, CentredTextOfOddWidthStartsAtTheWholeHalf)
{
    addHandFont(&rasterizer);
    rasterizer.viewportWidth = 640.0f;
    // Width 19: 320 - 19 / 2 in whole pixels is 311, not 310.5.
    rasterizer.drawTextCentred(kHandFont, 100, "A\xE9", 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(std::vector<float>{311.0f}, rasterizer.startX);
    const std::vector<const RecordedCall*> drawn = quads();
    ASSERT_EQ(2u, drawn.size());
    // The second glyph starts at 311 plus the advance of 'A' (10).
    EXPECT_FLOAT_EQ(321.0f, drawn[1]->vertices[0].x);
}

TEST_F(TextDrawingTest, ControlCodesHaveNoCellAndNoAdvance)
{
    const Font* font = getFont(&rasterizer, kFont);
    ASSERT_NE(nullptr, font);
    for (int code = 0; code < 32; ++code) {
        const Glyph& glyph = font->glyphs[code];
        // The four fields sum to 0.
        EXPECT_EQ(0, glyph.cellX + glyph.cellY + glyph.advance + glyph.cellHeight)
            << "code " << code;
    }
}

TEST_F(TextDrawingTest, FontTextureIsMadeOnceAsOneClampedLevel)
{
    const Font* first = getFont(&rasterizer, kFont);
    // The second lookup must hit the cache: the same pointer comes back and only one createTexture
    // is recorded.
    const Font* again = getFont(&rasterizer, kFont);
    EXPECT_EQ(first, again);
    ASSERT_EQ(std::vector<std::string>{"createTexture(326, 46, 489, 489, 174, 485)"},
              rasterizer.describeCalls());
    EXPECT_EQ(256, rasterizer.calls[0].imageWidth);
    EXPECT_EQ(8, rasterizer.calls[0].imageBits);
}

TEST_F(TextDrawingTest, EachRasterizerGetsItsOwnFontTexture)
{
    RecordingRasterizer other;
    // The cache is per rasterizer, so each one makes its own texture.
    EXPECT_NE(getFont(&rasterizer, kFont), getFont(&other, kFont));
    EXPECT_EQ(1u, rasterizer.calls.size());
    EXPECT_EQ(1u, other.calls.size());
}

TEST_F(TextDrawingTest, ARasterizerTakesItsFontsWithItWhenDestroyed)
{
    auto first = std::make_unique<RecordingRasterizer>();
    getFont(first.get(), kFont);
    getFont(&rasterizer, kFont);
    // The font of `rasterizer` was added last, so it heads the list. Destroying `first` must
    // unlink the font behind it and leave `next` null.
    first.reset();
    ASSERT_NE(nullptr, fontList);
    EXPECT_EQ(&rasterizer, fontList->rasterizer);
    EXPECT_EQ(nullptr, fontList->next);
}

TEST_F(TextDrawingTest, TextWidthSumsTheAdvancesOfUnsignedCodes)
{
    const Font* font = getFont(&rasterizer, kFont);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(advanceOf(kFont, 'A') + advanceOf(kFont, 'B') + advanceOf(kFont, 0xE9),
              textWidth(font, "AB\xE9"));
    // An empty string sums no advances.
    EXPECT_EQ(0, textWidth(font, ""));
}

TEST_F(TextDrawingTest, OneGlyphIsOneQuadOfTheFontTextureMadeBeforeItIsSelected)
{
    rasterizer.drawText(kFont, 10, 20, "A", 1.0f, 0.5f, 0.25f, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f);
    const std::vector<std::string> expectedCalls = {
        "set2DProjection(0, 1, 0, 1, 0, 0)",
        "setBlend(46, 46)",
        "createTexture(326, 46, 489, 489, 174, 485)",
        "selectTexture(0, 326, 471)",
        "beginPrimitives(42)",
        "drawTexturedQuad(4 vertices)",
        "endPrimitives()",
    };
    ASSERT_EQ(expectedCalls, rasterizer.describeCalls());
    const float advance = static_cast<float>(advanceOf(kFont, 'A'));
    // 'A' is code 65: cell 33, column 1 and row 2 of 16 x 18 cells.
    const float left = 16.5f / 256;
    const float right = left + advance / 256;
    const float top = 36.5f / 256;
    const float bottom = top + 17.5f / 256;
    // The upper corners take the first colour scaled by its alpha (1, 0.5, 0.25 x 0.5), and the
    // lower corners take the second. Alpha is always 1. y runs from 20 to 20 + 18.
    const Vertex expected[4] = {
        {10, 20, 0, 0.5f, 0.25f, 0.125f, 1, left, top},
        {10 + advance, 20, 0, 0.5f, 0.25f, 0.125f, 1, right, top},
        {10 + advance, 38, 0, 0, 1, 0, 1, right, bottom},
        {10, 38, 0, 0, 1, 0, 1, left, bottom},
    };
    // Index 5 is the drawTexturedQuad call in `expectedCalls`.
    const std::vector<Vertex>& drawn = rasterizer.calls[5].vertices;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(nearVertex(expected[i], drawn[i])) << "corner " << i;
    }
}

TEST_F(TextDrawingTest, PenMovesByEachAdvance)
{
    drawWhite(10, 20, "AB");
    const std::vector<const RecordedCall*> drawn = quads();
    ASSERT_EQ(2u, drawn.size());
    EXPECT_FLOAT_EQ(10.0f + advanceOf(kFont, 'A'), drawn[1]->vertices[0].x);
}

TEST_F(TextDrawingTest, ControlCodesDrawZeroWidthQuadsAndDoNotMoveThePen)
{
    drawWhite(10, 20,
              "\x01\x1f"
              "A");
    const std::vector<const RecordedCall*> drawn = quads();
    // Each control code still draws a quad, so three quads come out.
    ASSERT_EQ(3u, drawn.size());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(10.0f, drawn[i]->vertices[0].x);
        EXPECT_FLOAT_EQ(10.0f, drawn[i]->vertices[1].x);
    }
    EXPECT_FLOAT_EQ(10.0f, drawn[2]->vertices[0].x);
}

TEST_F(TextDrawingTest, NegativeYCountsUpFromTheBottomInWholePixels)
{
    // 480.75 becomes 480 whole pixels, so y -20 gives a top of 460 and a bottom of 460 + 18 = 478.
    rasterizer.viewportHeight = 480.75f;
    drawWhite(10, -20, "A");
    const std::vector<const RecordedCall*> drawn = quads();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_FLOAT_EQ(460.0f, drawn[0]->vertices[0].y);
    EXPECT_FLOAT_EQ(478.0f, drawn[0]->vertices[3].y);
}

TEST_F(TextDrawingTest, CentredEmptyTextStartsAtHalfTheWidth)
{
    rasterizer.viewportWidth = 641.0f;
    rasterizer.drawTextCentred(kFont, 100, "", 1, 1, 1, 1, 1, 1, 1, 1);
    // 641 / 2 = 320.5 is kept as it is. Only the text's half-width is taken in whole pixels, and
    // it is 0 here.
    EXPECT_EQ(std::vector<float>{320.5f}, rasterizer.startX);
    EXPECT_TRUE(quads().empty());
}

TEST_F(TextDrawingTest, CentredTextMovesLeftByHalfItsWidthInWholePixels)
{
    rasterizer.viewportWidth = 640.0f;
    const Font* font = getFont(&rasterizer, kFont);
    ASSERT_NE(nullptr, font);
    const int width = textWidth(font, "Quasmir");
    rasterizer.drawTextCentred(kFont, 100, "Quasmir", 1, 1, 1, 1, 1, 1, 1, 1);
    // `width / 2` is integer division, as the centring uses.
    EXPECT_EQ(std::vector<float>{320.0f - width / 2}, rasterizer.startX);
}

TEST_F(TextDrawingTest, DefaultTextIsPaleCyanOverSkyBlueAtTheSceneGain)
{
    // At a gain of 0.5, every expected channel is half the colour at full gain.
    colourGain = 0.5f;
    expectDefaultTextColours({0.3f, 0.5f, 0.5f}, {0.0f, 0.4f, 0.5f});
}

// As in a plug-in, whose own colourGain is never set: the driving program's gain counts.
TEST_F(TextDrawingTest, DefaultTextIsDrawnAtTheGainOfTheProgramDrawingThroughIt)
{
    const float driverGain = 0.25f;
    // This gain is half the previous test's, so every channel is halved again. `driverGain` has to
    // outlive the draw, because only its address is kept.
    rasterizer.textGain = &driverGain;
    expectDefaultTextColours({0.15f, 0.25f, 0.25f}, {0.0f, 0.2f, 0.25f});
}

TEST_F(TextDrawingTest, TextWithAnUnusableFontDrawsNothing)
{
    const struct
    {
        const char* what;
        int id;
    } cases[] = {
        {"no picture and no metrics", 999},
        {"metrics missing", 910},
        {"metrics too short", 920},
        {"picture not a JPEG", 930},
    };
    for (const auto& unusable : cases) {
        SCOPED_TRACE(unusable.what);
        // Clears the record so each case checks only its own calls.
        rasterizer.forgetCalls();
        rasterizer.drawText(unusable.id, 10, 20, "Text", 1, 1, 1, 1, 1, 1, 1, 1);
        rasterizer.drawTextCentred(unusable.id, 20, "Text", 1, 1, 1, 1, 1, 1, 1, 1);
        EXPECT_EQ(nullptr, getFont(&rasterizer, unusable.id));
        for (const RecordedCall& call : rasterizer.calls) {
            EXPECT_NE("createTexture", call.name);
            EXPECT_NE("beginPrimitives", call.name);
            EXPECT_NE("drawTexturedQuad", call.name);
        }
    }
}
} // namespace
