#include "JpegDecoder.h"

#include "Image.h"
#include "JpegMemorySource.h"

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {
constexpr unsigned char kGreyKind = 3;
constexpr unsigned char kTrueColourKind = 2;
// Larger results are refused rather than risk a wrapped size on a 32-bit machine.
constexpr uint64_t kMaxDecodedBytes = 256u * 1024u * 1024u;

// The library's default error exit ends the process; ours jumps back into the decoder.
struct ErrorTrap
{
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void escapeOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->escape, 1);
}

// A screen saver has no console: warnings are dropped, and decoding goes on.
void dropMessage(j_common_ptr) {}

void writeHeader(unsigned char* header, int width, int height, int components)
{
    for (int i = 0; i < imageHeaderSize; ++i) {
        header[i] = 0;
    }
    header[2] = components == 1 ? kGreyKind : kTrueColourKind;
    header[12] = static_cast<unsigned char>(width & 0xFF);
    header[13] = static_cast<unsigned char>(width >> 8);
    header[14] = static_cast<unsigned char>(height & 0xFF);
    header[15] = static_cast<unsigned char>(height >> 8);
    header[16] = static_cast<unsigned char>(components * 8);
    header[17] = imageTopFirst;
}

void swapRedAndBlue(unsigned char* row, int width)
{
    for (int x = 0; x < width; ++x) {
        std::swap(row[3 * x], row[3 * x + 2]);
    }
}

// Everything between setjmp and a possible longjmp: no object here has a destructor, and the
// buffer lives in the caller's volatile slot so the error path can free it.
bool decodeInto(jpeg_decompress_struct* info, unsigned char* volatile* buffer)
{
    jpeg_read_header(info, TRUE);
    jpeg_start_decompress(info);
    const int components = info->output_components;
    if (components != 1 && components != 3) {
        return false;
    }
    const int width = static_cast<int>(info->output_width);
    const int height = static_cast<int>(info->output_height);
    const uint64_t stride = static_cast<uint64_t>(width) * components;
    const uint64_t total = stride * height + imageHeaderSize;
    if (total > kMaxDecodedBytes) {
        return false;
    }
    *buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(total)));
    if (!*buffer) {
        return false;
    }
    writeHeader(*buffer, width, height, components);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = *buffer + imageHeaderSize + info->output_scanline * stride;
        jpeg_read_scanlines(info, &row, 1);
        if (components == 3) {
            swapRedAndBlue(row, width);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}
} // namespace

// libjpeg-turbo chooses its SIMD code from CPUID alone, and where the system has not switched
// SSE on, its SSE and SSE2 code would end in an illegal instruction. Every binary that links the
// decoder has the library's CPUID check come here instead (rastbase links with
// --wrap=jpeg_simd_cpu_support); no SIMD at all means the library's plain code.
extern "C" unsigned int __real_jpeg_simd_cpu_support();

extern "C" unsigned int __wrap_jpeg_simd_cpu_support()
{
    return sse2Usable(jpegProcessorView) ? __real_jpeg_simd_cpu_support() : 0;
}

unsigned char* decodeJpegMemory(const unsigned char* data, int size)
{
    if (!data || size <= 0) {
        return nullptr;
    }
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = escapeOnError;
    trap.manager.output_message = dropMessage;
    unsigned char* volatile buffer = nullptr;
    if (setjmp(trap.escape) != 0) {
        jpeg_destroy_decompress(&info);
        std::free(buffer);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    setMemorySource(&info, data, static_cast<size_t>(size));
    const bool decoded = decodeInto(&info, &buffer);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        std::free(buffer);
        return nullptr;
    }
    return buffer;
}
