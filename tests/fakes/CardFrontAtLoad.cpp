// The stand-in Glide card kept by value: its constructor, built for SSE2, runs as the DLL loads,
// before any call has asked whether there is a card.
#include "GlideStandIn.h"

namespace {
GlideStandIn cardAtLoad;
}

extern "C" __declspec(dllexport) int cardFrontOpen()
{
    return glideCard() && cardAtLoad.core.isOpen();
}
