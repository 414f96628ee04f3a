// In front of the stand-in Glide card, a call that asks whether there is a card but runs the
// card's code, built for SSE2, on a test of something else.
#include "GlideStandIn.h"

extern "C" __declspec(dllexport) float vertexXOrCardThere(const float* record, int wantX)
{
    GlideStandIn* card = glideCard();
    if (wantX)
        return Glide3Settings().coreVertex(record).x;
    return card ? 1.0f : 0.0f;
}
