/*
 * Builds an uncompressed PNG in memory, then writes it in one go. writePng puts a filter byte
 * before each pixel row and wraps the rows in a zlib stream of stored deflate blocks. It then
 * appends the IHDR, IDAT and IEND chunks, each with its length and a CRC over its type and data.
 */
#include "PngWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
// A stored block's length is a 16-bit field, so raw data longer than this is split over several
// blocks.
constexpr std::size_t maxStoredBlock = 65535;

std::uint32_t crc32Of(const unsigned char* data, std::size_t size, std::uint32_t crc)
{
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void appendBigEndian(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void appendChunk(std::vector<unsigned char>& file, const char* type,
                 const std::vector<unsigned char>& data)
{
    // The length counts only the data, while the CRC covers the type and the data but not the
    // length.
    appendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    const std::uint32_t crc =
        crc32Of(file.data() + typeStart, file.size() - typeStart, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
    appendBigEndian(file, crc);
}

// A zlib stream of stored deflate blocks.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw)
{
    std::vector<unsigned char> out = {0x78, 0x01};
    std::size_t offset = 0;
    // A do-while, so empty raw input still yields one final block of length 0.
    do {
        const std::size_t length = std::min(maxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // A value of 1 sets the final-block bit; the zero type bits mean a stored block.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        // LEN, then its complement NLEN, both little-endian: for example, length 300 gives 2C 01
        // D3 FE.
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed data, which zlib requires big-endian after the blocks.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}
} // namespace

bool writePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb)
{
    std::vector<unsigned char> raw;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        // rgb must hold at least width*3*height bytes; rows are copied without padding.
        raw.insert(raw.end(), rgb.begin() + y * rowBytes, rgb.begin() + (y + 1) * rowBytes);
    }
    std::vector<unsigned char> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", storedZlib(raw));
    appendChunk(file, "IEND", {});
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closes the file even when the write fell short, and reports failure if either step failed.
    return std::fclose(out) == 0 && written;
}
