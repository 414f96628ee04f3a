/*
 * Writes a canvas to a JPEG file through libjpeg's stdio destination. It opens the file, sets up
 * one grey or three RGB components, and turns off chroma subsampling. It can switch to progressive
 * scans, then feeds the canvas's bytes one row at a time.
 */
#include "JpegWriter.h"

#include "Canvas.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

bool writeJpeg(const Canvas& canvas, const std::string& path, int quality, JpegScan scan)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = canvas.width();
    info.image_height = canvas.height();
    info.input_components = canvas.channels();
    info.in_color_space = canvas.channels() == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // jpeg_set_defaults gives colour luma 2 × 2 sampling; setting every component to 1 × 1 keeps
    // full colour resolution.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    if (scan == JpegScan::Progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    const std::vector<uint8_t> pixels = canvas.bytes();
    const size_t stride = static_cast<size_t>(canvas.width()) * canvas.channels();
    while (info.next_scanline < info.image_height) {
        // Rows follow each other without padding, so row n starts n × width × channels bytes in.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}
