#pragma once
#include "Sse2Support.h"

// Decodes a JPEG picture held in memory into an 18-byte image header (kind 3 grey or 2 true
// colour, descriptor 255: top row first) followed by the pixels, blue first for colour.
// The buffer comes from malloc; the caller frees it. Null when the data is not a picture this
// program can use (corrupt, cut short before its frame header, neither grey nor colour):
// a broken resource must never end the saver.
unsigned char* decodeJpegMemory(const unsigned char* data, int size);

// The processor as the decoder's choice of code sees it (the actual one unless a test shows it
// another): libjpeg-turbo's SSE and SSE2 code runs only where SSE2 code may, its plain code
// everywhere else.
extern ProcessorView jpegProcessorView;
