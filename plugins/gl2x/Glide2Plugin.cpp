/*
 * Returns a new Glide2Rasterizer for the given full-screen flag.
 */
#include "Glide2Rasterizer.h"
#include "PluginRasterizer.h"

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    return new Glide2Rasterizer(fullScreen);
}
