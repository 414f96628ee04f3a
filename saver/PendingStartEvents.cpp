/*
 * Queues handler and message pairs between begin and end, and hands them back in arrival order;
 * begin drops any leftover batch.
 */
#include "PendingStartEvents.h"

void PendingStartEvents::begin()
{
    underWay = true;
    events.clear();
}

bool PendingStartEvents::keep(Handler handler, const MessageRecord& message)
{
    if (!underWay)
        return false;
    events.push_back({handler, message});
    return true;
}

std::vector<PendingStartEvents::Event> PendingStartEvents::end()
{
    underWay = false;
    std::vector<Event> kept;
    // The swap leaves events empty for the next start.
    kept.swap(events);
    return kept;
}
