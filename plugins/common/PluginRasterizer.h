#pragma once

class RasterizerBase;

// Each plug-in defines this once: it builds the plug-in's own rasterizer class.
RasterizerBase* createPluginRasterizer(bool fullScreen);
