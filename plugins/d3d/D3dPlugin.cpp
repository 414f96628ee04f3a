/*
 * Returns a new D3DRasterizer for the given full-screen flag.
 */
#include "D3DRasterizer.h"
#include "PluginRasterizer.h"

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    return new D3DRasterizer(fullScreen);
}
