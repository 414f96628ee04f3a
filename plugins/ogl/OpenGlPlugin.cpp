/*
 * Factory the host calls: returns a new OpenGL rasterizer, owned by the caller.
 */
#include "OpenGlRasterizer.h"
#include "PluginRasterizer.h"

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    return new OpenGlRasterizer(fullScreen);
}
