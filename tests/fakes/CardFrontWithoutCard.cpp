// In front of the stand-in Glide card, a call that runs the card's code, built for SSE2, once it
// has been told that there is no card.
#include "GlideStandIn.h"

extern "C" __declspec(dllexport) float vertexXWithoutCard(const float* record)
{
    if (GlideStandIn* card = glideCard())
        return card->glide3.coreVertex(record).x;
    return Glide3Settings().coreVertex(record).x;
}
