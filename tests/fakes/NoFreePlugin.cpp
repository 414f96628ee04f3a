// A plug-in that makes rasterizers but cannot free them: it lacks freeRasterizer.
#include "RecordingRasterizer.h"

class ApplicationObject;

extern "C" __declspec(dllexport) RasterizerBase* getRasterizer(ApplicationObject*)
{
    return new RecordingRasterizer;
}
