#pragma once

// Which levels of an image go to OpenGL: levels too wide for the device are skipped, and the
// single-level mode uploads only the largest level that fits.
struct TextureUploadPlan
{
    int firstLevel;
    int levelCount;
};

// Only the width is compared with the largest size. At least the smallest level is uploaded,
// even when the device reports no usable size.
TextureUploadPlan planTextureUpload(int width, int imageLevels, int mipMode, int maxTextureSize);
