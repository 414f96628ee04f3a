#include "GlideStandIn.h"

#include <cstdlib>
#include <memory>

namespace {
constexpr const char* defaultHardwareName = "Voodoo2";
constexpr const char* hardwareVariable = "MARVANE_GLIDE_HARDWARE";

// Four megabytes of texture memory: on the heap, made on first use.
std::unique_ptr<GlideStandIn> standIn;

std::unique_ptr<GlideStandIn> freshStandIn()
{
    auto made = std::make_unique<GlideStandIn>();
    const char* named = std::getenv(hardwareVariable);
    made->glide3.hardwareName = named ? named : defaultHardwareName;
    return made;
}
} // namespace

GlideStandIn& glideStandIn()
{
    if (!standIn)
        standIn = freshStandIn();
    return *standIn;
}

void resetGlideStandIn()
{
    standIn = freshStandIn();
}
