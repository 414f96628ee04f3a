#pragma once
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

// Feeds the decompressor from bytes already in memory. The source record comes from the
// decompressor's permanent pool and lives as long as the decompressor.
void setMemorySource(j_decompress_ptr info, const unsigned char* data, size_t size);
