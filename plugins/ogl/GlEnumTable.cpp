/*
 * Translates the interface's constant numbers into OpenGL enumerants through a table of runs, and
 * image types into the pixel format given to glTexImage2D. Each run covers an inclusive range of
 * numbers. It maps them either to consecutive values or to successive single bits, so a short
 * table covers the whole numbering.
 */
#include "GlEnumTable.h"

#include "Image.h"

#include <windows.h>

#include <GL/gl.h>

namespace {
// Consecutive numbers first..last map to consecutive values from `value`; a run of single
// bits maps them to value, value << 1, value << 2, ...
struct EnumRun
{
    int first;
    int last;
    // The enumerant for the run's first number.
    unsigned value;
    // When set, the offset into the run is used as a shift count rather than added.
    bool singleBits;
};

// Runs are listed in ascending order without overlap, and a number in none of them, such as 527,
// 528 or 564, falls through unchanged. Some single-number runs repeat a value found in another
// run, where two interface numbers translate to the same enumerant.
constexpr EnumRun enumRuns[] = {
    {1, 5, 0x0100, false},       {6, 13, 0x0200, false},    {14, 33, 0x00001, true},
    {34, 34, 0x000FFFFF, false}, {35, 44, 0, false},        {45, 45, 0x0000, false},
    {46, 46, 0x0001, false},     {47, 55, 0x0300, false},   {56, 56, 0x0001, false},
    {57, 57, 0x0000, false},     {58, 63, 0x8074, false},   {64, 69, 0x3000, false},
    {70, 71, 0x0404, false},     {72, 72, 0x0408, false},   {73, 75, 0x1200, false},
    {76, 76, 0x1600, false},     {77, 77, 0x1602, false},   {78, 84, 0x1400, false},
    {85, 85, 0x140A, false},     {86, 88, 0x1407, false},   {89, 89, 0x0000, false},
    {90, 93, 0x0400, false},     {94, 95, 0x0406, false},   {96, 99, 0x0409, false},
    {100, 100, 0x0B60, false},   {101, 101, 0x0B50, false}, {102, 103, 0x0DE0, false},
    {104, 104, 0x0B24, false},   {105, 105, 0x0B42, false}, {106, 106, 0x0B44, false},
    {107, 107, 0x0BC0, false},   {108, 108, 0x0BE2, false}, {109, 110, 0x0BF1, false},
    {111, 111, 0x0BD0, false},   {112, 112, 0x0B90, false}, {113, 113, 0x0B71, false},
    {114, 121, 0x4000, false},   {122, 125, 0x0C60, false}, {126, 127, 0x0D97, false},
    {128, 134, 0x0D90, false},   {135, 136, 0x0DB7, false}, {137, 143, 0x0DB0, false},
    {144, 144, 0x0B10, false},   {145, 145, 0x0B20, false}, {146, 146, 0x0B41, false},
    {147, 147, 0x0C11, false},   {148, 148, 0x0B57, false}, {149, 149, 0x0BA1, false},
    {150, 150, 0x0D80, false},   {151, 152, 0x2A01, false}, {153, 153, 0x8037, false},
    {154, 154, 0x0000, false},   {155, 160, 0x0500, false}, {161, 165, 0x0600, false},
    {166, 173, 0x0700, false},   {174, 174, 0x2601, false}, {175, 176, 0x0800, false},
    {177, 177, 0x0B66, false},   {178, 178, 0x0B62, false}, {179, 179, 0x0B64, false},
    {180, 180, 0x0B61, false},   {181, 181, 0x0B65, false}, {182, 182, 0x0B63, false},
    {183, 184, 0x0900, false},   {185, 187, 0x0A00, false}, {188, 197, 0x0C70, false},
    {198, 203, 0x808E, false},   {204, 213, 0x0B00, false}, {214, 216, 0x0B11, false},
    {217, 219, 0x0B21, false},   {220, 221, 0x0B25, false}, {222, 225, 0x0B30, false},
    {226, 226, 0x0B40, false},   {227, 227, 0x0B43, false}, {228, 229, 0x0B45, false},
    {230, 235, 0x0B51, false},   {236, 236, 0x0B70, false}, {237, 239, 0x0B72, false},
    {240, 240, 0x0B80, false},   {241, 248, 0x0B91, false}, {249, 249, 0x0BA0, false},
    {250, 256, 0x0BA2, false},   {257, 258, 0x0BB0, false}, {259, 260, 0x0BC1, false},
    {261, 262, 0x0BE0, false},   {263, 263, 0x0BF0, false}, {264, 266, 0x0C00, false},
    {267, 267, 0x0C10, false},   {268, 271, 0x0C20, false}, {272, 275, 0x0C30, false},
    {276, 276, 0x0C40, false},   {277, 281, 0x0C50, false}, {282, 291, 0x0CB0, false},
    {292, 297, 0x0CF0, false},   {298, 303, 0x0D00, false}, {304, 319, 0x0D10, false},
    {320, 331, 0x0D30, false},   {332, 343, 0x0D50, false}, {344, 344, 0x0D70, false},
    {345, 348, 0x0DD0, false},   {349, 353, 0x0DF0, false}, {354, 355, 0x8068, false},
    {356, 358, 0x807A, false},   {359, 360, 0x807E, false}, {361, 363, 0x8081, false},
    {364, 365, 0x8085, false},   {366, 368, 0x8088, false}, {369, 369, 0x808C, false},
    {370, 370, 0x8038, false},   {371, 371, 0x2A00, false}, {372, 375, 0x2800, false},
    {376, 377, 0x1000, false},   {378, 380, 0x1003, false}, {381, 386, 0x805C, false},
    {387, 388, 0x8066, false},   {389, 391, 0x1100, false}, {392, 398, 0x1203, false},
    {399, 412, 0x2A20, false},   {413, 414, 0x1300, false}, {415, 430, 0x1500, false},
    {431, 431, 0x1601, false},   {432, 432, 0x1603, false}, {433, 435, 0x1700, false},
    {436, 438, 0x1B00, false},   {439, 441, 0x1800, false}, {442, 452, 0x1900, false},
    {453, 453, 0x1A00, false},   {454, 456, 0x1C00, false}, {457, 458, 0x1D00, false},
    {459, 462, 0x1E00, false},   {463, 466, 0x1F00, false}, {467, 470, 0x2000, false},
    {471, 472, 0x2100, false},   {473, 474, 0x2200, false}, {475, 475, 0x2300, false},
    {476, 478, 0x2400, false},   {479, 481, 0x2500, false}, {482, 482, 0x2600, false},
    {483, 486, 0x2700, false},   {487, 488, 0x8063, false}, {489, 490, 0x2900, false},
    {491, 491, 0x0001, false},   {492, 492, 0x0002, false}, {493, 493, 0xFFFFFFFF, false},
    {494, 512, 0x803B, false},   {513, 513, 0x2A10, false}, {514, 526, 0x804F, false},
    {529, 560, 0x8074, false},   {561, 561, 0x140A, false}, {562, 563, 0x80E0, false},
    {565, 572, 0x80D8, false},   {573, 578, 0x80E2, false}, {579, 579, 0x0BF1, false},
    {580, 580, 0x1003, false},
};
} // namespace

unsigned toGlEnum(int constant)
{
    // Linear search; the first run containing the number wins.
    for (const EnumRun& run : enumRuns) {
        if (constant < run.first || constant > run.last)
            continue;
        // Examples: 8 lies in run 6..13 at offset 2, giving 0x0200 + 2 = 0x0202; 16 lies in the
        // single-bit run 14..33 at offset 2, giving 0x00001 << 2 = 4.
        const unsigned offset = static_cast<unsigned>(constant - run.first);
        return run.singleBits ? run.value << offset : run.value + offset;
    }
    // An unmatched number is handed to OpenGL as it stands.
    return static_cast<unsigned>(constant);
}

unsigned glPixelFormatFor(int imageType)
{
    // Only the three listed image types have an OpenGL layout. 24-bit maps to three-channel RGB,
    // 32-bit to RGBA and 8-bit to one-channel luminance, matching the component count bits / 8
    // that createTexture passes alongside.
    switch (imageType) {
    case ImageType24:
        return GL_RGB;
    case ImageType32:
        return GL_RGBA;
    case ImageType8:
        return GL_LUMINANCE;
    default:
        // 0 is not a valid pixel format, so uploading an image of any other type makes
        // glTexImage2D fail rather than read a wrong layout.
        return 0;
    }
}
