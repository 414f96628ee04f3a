/*
 * Picks the first mip level to upload and how many levels follow it.
 */
#include "TextureUploadPlan.h"

#include "RasterConstants.h"

TextureUploadPlan planTextureUpload(int width, int imageLevels, int mipMode, int maxTextureSize)
{
    int skip = 0;
    // Example: width 1024 and a limit of 256 give a skip of 2.
    while (skip < imageLevels - 1 && maxTextureSize < (width >> skip))
        ++skip;
    const int levels = mipMode == MipSingleLevel ? 1 : imageLevels - skip;
    return {skip, levels};
}
