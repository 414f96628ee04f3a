// The stand-in Glide card's code, built for SSE2, left by DllMain to run as the process ends,
// without asking whether there is a card.
#include "GlideStandIn.h"

#include <cstdlib>
#include <windows.h>

namespace {
const float lastRecord[9] = {};
float lastX = 0.0f;

void keepLastVertex()
{
    lastX = Glide3Settings().coreVertex(lastRecord).x;
}
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        std::atexit(keepLastVertex);
    return TRUE;
}

extern "C" __declspec(dllexport) float lastVertexX()
{
    return glideCard() ? lastX : 0.0f;
}
