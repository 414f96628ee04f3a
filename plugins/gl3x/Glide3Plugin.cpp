/*
 * Makes the plug-in's rasterizer: a new Glide3Rasterizer for the requested screen mode.
 */
#include "Glide3Rasterizer.h"
#include "PluginRasterizer.h"

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    return new Glide3Rasterizer(fullScreen);
}
