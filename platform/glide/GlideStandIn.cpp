#include "GlideStandIn.h"

#include "Sse2Support.h"

#include <cstdlib>
#include <memory>

namespace {
constexpr const char* defaultHardwareName = "Voodoo2";
constexpr const char* hardwareVariable = "MARVANE_GLIDE_HARDWARE";
constexpr const char* processorVariable = "MARVANE_GLIDE_PROCESSOR";
constexpr const char* shutdownWaitVariable = "MARVANE_GLIDE_SHUTDOWN_MS";

// The processor MARVANE_GLIDE_PROCESSOR names, or this one.
ProcessorView processorSeen()
{
    char name[32] = {};
    const DWORD length = GetEnvironmentVariableA(processorVariable, name, sizeof name);
    return processorNamed(length < sizeof name ? name : nullptr);
}

// Four megabytes of texture memory: on the heap, made once the processor is known to run it.
// A card still open when the library unloads is left to the end of the process: its worker
// threads would have to be joined under the loader's lock, which they need themselves to end.
class StandInHolder
{
  public:
    ~StandInHolder()
    {
        if (card && card->core.isOpen())
            static_cast<void>(card.release());
    }

    bool decided = false;
    std::unique_ptr<GlideStandIn> card;
};

StandInHolder holder;

std::unique_ptr<GlideStandIn> freshStandIn()
{
    auto made = std::make_unique<GlideStandIn>();
    const char* named = std::getenv(hardwareVariable);
    made->glide3.hardwareName = named ? named : defaultHardwareName;
    return made;
}
} // namespace

GlideStandIn* glideCard()
{
    if (!holder.decided)
        resetGlideStandIn();
    return holder.card.get();
}

void resetGlideStandIn()
{
    holder.decided = true;
    holder.card.reset();
    if (sse2Usable(processorSeen()))
        holder.card = freshStandIn();
}

void recordMonitor(GlideStandIn& card)
{
    card.monitor.update(card.core.isOpen() && card.core.cardShown);
}

void waitBeforeShutdown()
{
    char text[16] = {};
    if (GetEnvironmentVariableA(shutdownWaitVariable, text, sizeof text))
        Sleep(static_cast<DWORD>(std::strtoul(text, nullptr, 10)));
}
