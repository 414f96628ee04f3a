/*
 * Builds a grey Targa file in memory and writes it out in one go: an 18-byte header, 32 rows of
 * one byte per pixel, and a footer.
 */
#include "TargaRamp.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
constexpr int kSide = 32;
constexpr uint8_t kGreyKind = 3;
constexpr uint8_t kDescriptor = 8;
constexpr char kSignature[] = "TRUEVISION-XFILE."; // with its zero, 18 bytes
} // namespace

bool writeTargaRamp(const std::string& path)
{
    std::vector<uint8_t> file(18, 0);
    file[2] = kGreyKind;
    file[12] = kSide;
    file[14] = kSide;
    file[16] = 8;
    file[17] = kDescriptor;
    for (int stored = 0; stored < kSide; ++stored) {
        // Stored row k holds k × 8 + 4 in every pixel: 4 for the first row stored, 252 for the
        // last.
        file.insert(file.end(), kSide, static_cast<uint8_t>(stored * 8 + 4));
    }
    file.insert(file.end(), 8, 0); // no extension area, no developer directory
    file.insert(file.end(), kSignature, kSignature + sizeof kSignature);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), file.size());
    return static_cast<bool>(out);
}
