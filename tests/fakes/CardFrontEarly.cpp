// In front of the stand-in Glide card, a call that sums one field over vertex records and, for
// one of the fields, runs the card's code, built for SSE2, before it asks whether there is a card.
#include "GlideStandIn.h"

extern "C" __declspec(dllexport) float vertexFieldSumBeforeAsking(const float* records, int count,
                                                                  int field)
{
    constexpr int recordSize = 9;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float* record = records + recordSize * i;
        switch (field) {
        case 0:
            sum += Glide3Settings().coreVertex(record).x;
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            sum += record[field];
            break;
        }
    }
    return glideCard() ? sum : 0.0f;
}
