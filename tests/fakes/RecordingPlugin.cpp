// A plug-in on the real export frame whose rasterizer records its calls instead of drawing.
#include "PluginRasterizer.h"
#include "RecordingRasterizer.h"

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    auto* rasterizer = new RecordingRasterizer;
    rasterizer->fullScreen = fullScreen;
    return rasterizer;
}
