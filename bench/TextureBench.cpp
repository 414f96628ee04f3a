// Prints how fast the saver decodes its JPEG resources and lays out text.
// Run under Wine: wine build/release/bin/texture_bench.exe
#include "BinaryResource.h"
#include "JpegDecoder.h"
#include "RasterizerBase.h"

#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace {
// Every listed resource is decoded on each of the 20 rounds.
constexpr int kJpegIds[] = {104, 107, 108, 200, 201, 202, 203, 313, 326, 328, 329};
constexpr int kDecodeRounds = 20;
constexpr int kTextRounds = 20000;
constexpr char kLine[] = "Refining nebula: 42% done, 61.3 frames per second";

// Takes every primitive and draws nothing, so only the base library's work is measured.
class NullRasterizer : public RasterizerBase
{
  public:
    // Only texture creation is overridden, and it stores nothing.
    void createTexture(int, int, Image*, int, int, int, int) override {}
};

double seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

void benchDecoding()
{
    double pixels = 0.0;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    for (int round = 0; round < kDecodeRounds; ++round) {
        for (int id : kJpegIds) {
            int size = 0;
            const unsigned char* data = loadBinaryResource(id, &size);
            unsigned char* decoded = decodeJpegMemory(data, size);
            if (decoded) {
                // The two little-endian 16-bit values at bytes 12 to 15 are multiplied: for
                // example, 256 and 128 add 32768 pixels.
                pixels += (decoded[12] | (decoded[13] << 8)) * (decoded[14] | (decoded[15] << 8));
            }
            // A failed decode adds no pixels but still counts toward the time, and freeing a null
            // pointer does nothing.
            std::free(decoded);
        }
    }
    QueryPerformanceCounter(&end);
    std::printf("JPEG decoding: %.1f megapixels per second\n", pixels / seconds(start, end) / 1e6);
}

void benchText()
{
    NullRasterizer rasterizer;
    rasterizer.viewportWidth = 1024.0f;
    rasterizer.viewportHeight = 768.0f;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    for (int round = 0; round < kTextRounds; ++round) {
        // The same line is laid out 20000 times on a rasterizer that keeps nothing.
        rasterizer.drawTextCentred(326, -20.0f, kLine, 1, 1, 1, 1, 0, 0.8f, 1, 1);
    }
    QueryPerformanceCounter(&end);
    // The terminating zero is left out, so each round counts 49 glyphs, spaces included: 980,000
    // in all.
    const double glyphs = static_cast<double>(kTextRounds) * (sizeof kLine - 1);
    std::printf("Centred text: %.1f million glyphs per second\n",
                glyphs / seconds(start, end) / 1e6);
}
} // namespace

int main()
{
    benchDecoding();
    benchText();
    return 0;
}
