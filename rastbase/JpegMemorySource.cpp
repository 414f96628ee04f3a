#include "JpegMemorySource.h"

namespace {
struct MemorySource
{
    jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
    boolean atStart;
};

// Handed over once the real data is used up, so a stream without its end marker still ends.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr info)
{
    reinterpret_cast<MemorySource*>(info->src)->atStart = TRUE;
}

boolean fillInputBuffer(j_decompress_ptr info)
{
    MemorySource* source = reinterpret_cast<MemorySource*>(info->src);
    if (source->atStart && source->size > 0) {
        source->pub.next_input_byte = source->data;
        source->pub.bytes_in_buffer = source->size;
    } else {
        source->pub.next_input_byte = kEndOfImage;
        source->pub.bytes_in_buffer = sizeof kEndOfImage;
    }
    source->atStart = FALSE;
    return TRUE;
}

// A marker length may claim more bytes than are left: stop at the end of the data, and the
// next fill hands over the end marker.
void skipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0) {
        return;
    }
    jpeg_source_mgr* pub = info->src;
    const size_t skip = static_cast<size_t>(count);
    if (skip > pub->bytes_in_buffer) {
        pub->next_input_byte += pub->bytes_in_buffer;
        pub->bytes_in_buffer = 0;
        return;
    }
    pub->next_input_byte += skip;
    pub->bytes_in_buffer -= skip;
}

void termSource(j_decompress_ptr) {}
} // namespace

void setMemorySource(j_decompress_ptr info, const unsigned char* data, size_t size)
{
    if (!info->src) {
        info->src = static_cast<jpeg_source_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    MemorySource* source = reinterpret_cast<MemorySource*>(info->src);
    source->pub.init_source = initSource;
    source->pub.fill_input_buffer = fillInputBuffer;
    source->pub.skip_input_data = skipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = termSource;
    source->pub.next_input_byte = nullptr;
    source->pub.bytes_in_buffer = 0;
    source->data = data;
    source->size = size;
    source->atStart = TRUE;
}
