/*
 * Checks toGlEnum, which turns the numbered constants shared by the saver and the plug-ins into
 * OpenGL enumerants, and glPixelFormatFor, which gives the pixel format for an image type. Three
 * tables drive the translation tests: constants with named GL_ enumerants, numbers that must come
 * back unchanged, and the first and last entries of runs. A further loop checks that one run
 * doubles at every step, so a skipped or repeated bit inside it is caught and not only one at its
 * ends.
 */
#include "GlEnumTable.h"
#include "Image.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

namespace {
// A constant and the value toGlEnum should give for it.
struct EnumCase
{
    int constant;
    unsigned expected;
};

// The values the saver and the plug-ins use, under their OpenGL names.
const EnumCase namedConstants[] = {
    {35, GL_POINTS},
    {36, GL_LINES},
    {39, GL_TRIANGLES},
    {42, GL_QUADS},
    {45, GL_ZERO},
    {46, GL_ONE},
    {47, GL_SRC_COLOR},
    {48, GL_ONE_MINUS_SRC_COLOR},
    {49, GL_SRC_ALPHA},
    {50, GL_ONE_MINUS_SRC_ALPHA},
    {51, GL_DST_ALPHA},
    {52, GL_ONE_MINUS_DST_ALPHA},
    {53, GL_DST_COLOR},
    {54, GL_ONE_MINUS_DST_COLOR},
    {55, GL_SRC_ALPHA_SATURATE},
    {103, GL_TEXTURE_2D},
    {111, GL_DITHER},
    {144, GL_POINT_SMOOTH},
    {145, GL_LINE_SMOOTH},
    {146, GL_POLYGON_SMOOTH},
    {174, GL_LINEAR},
    {217, GL_LINE_WIDTH},
    {454, GL_RENDER},
    {456, GL_SELECT},
    {471, GL_MODULATE},
    {472, GL_DECAL},
    {482, GL_NEAREST},
    {483, GL_NEAREST_MIPMAP_NEAREST},
    {484, GL_LINEAR_MIPMAP_NEAREST},
    {485, GL_NEAREST_MIPMAP_LINEAR},
    {486, GL_LINEAR_MIPMAP_LINEAR},
    {489, GL_CLAMP},
    {490, GL_REPEAT},
};

// Outside the table and its three gaps the number itself comes back.
const EnumCase unchangedConstants[] = {
    {0, 0},           {-1, static_cast<unsigned>(-1)},
    {527, 527},       {528, 528},
    {564, 564},       {581, 581},
    {100000, 100000},
};

// Both ends of runs, the single bits and the values that are neither a run nor a bit.
const EnumCase runEnds[] = {
    {1, 0x0100},   {5, 0x0104},       {6, 0x0200},      {13, 0x0207},  {14, 0x00001}, {15, 0x00002},
    {16, 0x00004}, {33, 0x80000},     {34, 0x000FFFFF}, {44, 9},       {56, 1},       {57, 0},
    {58, 0x8074},  {63, 0x8079},      {85, 0x140A},     {86, 0x1407},  {89, 0},       {304, 0x0D10},
    {319, 0x0D1F}, {493, 0xFFFFFFFF}, {494, 0x803B},    {512, 0x804D}, {526, 0x805B}, {529, 0x8074},
    {560, 0x8093}, {561, 0x140A},     {563, 0x80E1},    {565, 0x80D8}, {578, 0x80E7}, {579, 0x0BF1},
    {580, 0x1003},
};

// Takes a pointer and count so the three tables share one loop; the constant is streamed so a
// failure names it.
void expectTranslations(const EnumCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(toGlEnum(cases[i].constant), cases[i].expected)
            << "constant " << cases[i].constant;
    }
}
} // namespace

TEST(GlEnumTable, NamedConstantsMapToTheirOpenGlEnumerants)
{
    expectTranslations(namedConstants, std::size(namedConstants));
}

TEST(GlEnumTable, NumbersOutsideTheTableComeBackUnchanged)
{
    expectTranslations(unchangedConstants, std::size(unchangedConstants));
}

TEST(GlEnumTable, RunsMapConsecutiveNumbersAndSingleBits)
{
    expectTranslations(runEnds, std::size(runEnds));
}

TEST(GlEnumTable, EverySingleBitRunEntryIsThePreviousDoubled)
{
    // Starting from 14 giving 1, each result is twice the one before, so 33 gives 1 shifted left
    // 19 times, 0x80000, which runEnds also expects.
    for (int constant = 15; constant <= 33; ++constant)
        EXPECT_EQ(toGlEnum(constant), toGlEnum(constant - 1) * 2) << "constant " << constant;
}

TEST(GlEnumTable, ImageTypesGiveTheirPixelFormats)
{
    // The values 3 and -1 expect 0 instead of a pixel format.
    const EnumCase formats[] = {
        {ImageType24, GL_RGB}, {ImageType32, GL_RGBA}, {ImageType8, GL_LUMINANCE}, {3, 0}, {-1, 0},
    };
    for (const EnumCase& format : formats)
        EXPECT_EQ(glPixelFormatFor(format.constant), format.expected) << format.constant;
}
