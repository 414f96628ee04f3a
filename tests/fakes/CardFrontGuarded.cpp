// In front of the stand-in Glide card, as every Glide call is: the card's code, built for SSE2,
// runs only once the card is there.
#include "GlideStandIn.h"

extern "C" __declspec(dllexport) float vertexXOnceCardIsThere(const float* record)
{
    GlideStandIn* card = glideCard();
    return card ? card->glide3.coreVertex(record).x : 0.0f;
}
