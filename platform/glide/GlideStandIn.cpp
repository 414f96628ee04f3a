#include "GlideStandIn.h"

#include <memory>

namespace {
// Four megabytes of texture memory: on the heap, made on first use.
std::unique_ptr<GlideStandIn> standIn;
} // namespace

GlideStandIn& glideStandIn()
{
    if (!standIn)
        standIn = std::make_unique<GlideStandIn>();
    return *standIn;
}

void resetGlideStandIn()
{
    standIn = std::make_unique<GlideStandIn>();
}
