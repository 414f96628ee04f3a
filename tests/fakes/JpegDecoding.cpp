// Decodes one of the saver's pictures with the code the decoder chooses on the processor named,
// and writes the decoded buffer to a file followed by one byte: 1 when libjpeg-turbo's SIMD code
// did the inverse DCT. The library chooses its code once for the process, so each processor
// needs a process of its own. Arguments: resource id, output file, and "no-sse2" or
// "sse-not-enabled" for an older processor. Exits with 0 once the file is written.
#include "BinaryResource.h"
#include "JpegDecoder.h"

#include <cstdio>
#include <cstdlib>

extern "C" int jsimd_can_idct_islow();

namespace {
size_t decodedSize(const unsigned char* buffer)
{
    const size_t width = buffer[12] | (buffer[13] << 8);
    const size_t height = buffer[14] | (buffer[15] << 8);
    return 18 + width * height * (buffer[16] / 8);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    jpegProcessorView = processorNamed(argc > 3 ? argv[3] : nullptr);
    int size = 0;
    const unsigned char* data = loadBinaryResource(std::atoi(argv[1]), &size);
    unsigned char* decoded = data ? decodeJpegMemory(data, size) : nullptr;
    std::FILE* out = decoded ? std::fopen(argv[2], "wb") : nullptr;
    if (!out)
        return 1;
    const unsigned char simdCode = jsimd_can_idct_islow() ? 1 : 0;
    std::fwrite(decoded, 1, decodedSize(decoded), out);
    std::fwrite(&simdCode, 1, 1, out);
    std::fclose(out);
    std::free(decoded);
    return 0;
}
