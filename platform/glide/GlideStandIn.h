#pragma once
#include "CallTrace.h"
#include "Glide3Settings.h"
#include "GlideCore.h"
#include "MonitorRecord.h"

// Everything the stand-in keeps for the process, in one place.
struct GlideStandIn
{
    GlideCore core;
    CallTrace trace;
    Glide3Settings glide3;
    MonitorRecord monitor;
    bool refuseOpen = false;
};

// The card, or null where the stand-in finds none. The card is built for SSE2, which a
// processor without it, or a system that has not switched SSE on, cannot run: there every call
// answers as Glide does without a card, and nothing of the card runs. Decided on the first call;
// MARVANE_GLIDE_PROCESSOR "no-sse2" or "sse-not-enabled" makes it see such a processor.
GlideStandIn* glideCard();
// Decides again and, where there is a card, makes a fresh one.
void resetGlideStandIn();
// Records whether the card now holds the monitor: its window is open and not passed through.
void recordMonitor(GlideStandIn& card);
// Waits as long as MARVANE_GLIDE_SHUTDOWN_MS asks (milliseconds; no wait when it is not set)
// before the library shuts down, as a card that takes its time, or never comes back.
void waitBeforeShutdown();
