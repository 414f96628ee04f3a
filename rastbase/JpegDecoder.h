#pragma once

// Decodes a JPEG picture held in memory into an 18-byte image header (kind 3 grey or 2 true
// colour, descriptor 255: top row first) followed by the pixels, blue first for colour.
// The buffer comes from malloc; the caller frees it. Null when the data is not a picture this
// program can use (corrupt, cut short before its frame header, neither grey nor colour):
// a broken resource must never end the saver.
unsigned char* decodeJpegMemory(const unsigned char* data, int size);
