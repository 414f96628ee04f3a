// Paints every texture resource of the saver into one folder. Everything is computed from
// fixed shapes and the DejaVu fonts, so every run writes the same bytes.
#include "FontFace.h"
#include "FontSheet.h"
#include "GlowSprite.h"
#include "JpegWriter.h"
#include "Lettering.h"
#include "TargaRamp.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Glows and lettering use quality 92; font sheets use the higher quality 95.
constexpr int kGlowQuality = 92;
constexpr int kFontQuality = 95;

struct FontRecipe
{
    int pictureId; // the metrics go to the next id
    const char* file;
    int pixelHeight;
    int baseline;
};

// 326 is the small plain face for numbers and messages; 313 the bolder one.
constexpr FontRecipe kFontRecipes[] = {
    {313, "DejaVuSans-Bold.ttf", 13, 14},
    {326, "DejaVuSans.ttf", 11, 14},
};

constexpr TitleStyle kTitles[] = {
    {"Marvane", {1.0f, 0.55f, 0.15f}, 1.0f / 1.2f}, // shown 1.2 times taller than wide
    {"Quasmir", {0.35f, 0.55f, 1.0f}, 1.0f},
};
// Title i is written as resource kTitleIds[i]. The loop counts by kTitles, so this array needs at
// least as many entries.
constexpr int kTitleIds[] = {328, 329};

// For example, dir "out", id 313 and ".jpg" give "out/res313.jpg".
std::string resourcePath(const std::string& dir, int id, const char* extension)
{
    return dir + "/res" + std::to_string(id) + extension;
}

// Writes each float's bit pattern lowest byte first, whatever the host byte order, so every
// machine produces the same file.
bool writeFloats(const std::string& path, const std::vector<float>& values)
{
    std::vector<uint8_t> bytes;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The stream state reports both a failed open and a failed write.
    return static_cast<bool>(out);
}

bool writeFonts(const std::string& outDir, const std::string& fontDir)
{
    for (const FontRecipe& recipe : kFontRecipes) {
        const FontFace face(fontDir + "/" + recipe.file, recipe.pixelHeight);
        // A face that cannot be opened stops the run; files already written stay on disk.
        if (!face.valid()) {
            std::fprintf(stderr, "artgen: cannot open %s/%s\n", fontDir.c_str(), recipe.file);
            return false;
        }
        const FontSheet sheet = paintFontSheet(face, recipe.baseline);
        // The picture goes to pictureId and the metrics to pictureId + 1, so recipe 313 writes
        // res313.jpg and res314.bin.
        if (!writeJpeg(sheet.picture, resourcePath(outDir, recipe.pictureId, ".jpg"), kFontQuality,
                       JpegScan::Baseline) ||
            !writeFloats(resourcePath(outDir, recipe.pictureId + 1, ".bin"), sheet.metrics)) {
            return false;
        }
    }
    return true;
}

bool writeGlows(const std::string& outDir)
{
    for (const GlowRecipe& recipe : kGlowRecipes) {
        if (!writeJpeg(paintGlow(recipe), resourcePath(outDir, recipe.id, ".jpg"), kGlowQuality,
                       JpegScan::Progressive)) {
            return false;
        }
    }
    return true;
}

bool writeLettering(const std::string& outDir, const std::string& fontDir)
{
    // The credits picture is always resource 108.
    if (!writeJpeg(paintCredits(fontDir), resourcePath(outDir, 108, ".jpg"), kGlowQuality,
                   JpegScan::Progressive)) {
        return false;
    }
    for (size_t i = 0; i < std::size(kTitles); ++i) {
        if (!writeJpeg(paintTitle(fontDir, kTitles[i]), resourcePath(outDir, kTitleIds[i], ".jpg"),
                       kGlowQuality, JpegScan::Progressive)) {
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // Exits with 2 for wrong usage, 1 for a write failure and 0 for success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR FONT_DIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    const std::string fontDir = argv[2];
    // && stops at the first failing step, so later resources are skipped. The order is glows,
    // fonts, lettering, then the Targa ramp as res106.tga.
    const bool written = writeGlows(outDir) && writeFonts(outDir, fontDir) &&
                         writeLettering(outDir, fontDir) &&
                         writeTargaRamp(resourcePath(outDir, 106, ".tga"));
    if (!written) {
        std::fprintf(stderr, "artgen: could not write the resources to %s\n", outDir.c_str());
        return 1;
    }
    return 0;
}
