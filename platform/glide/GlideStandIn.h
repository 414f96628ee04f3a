#pragma once
#include "CallTrace.h"
#include "GlideCore.h"
#include "MonitorRecord.h"

#include <string>

// Offsets of the vertex fields in the caller's records; -1 when not declared.
struct VertexLayout
{
    int xy = -1;
    int z = -1;
    int w = -1;
    int q = -1;
    int rgb = -1;
    int a = -1;
    int st0 = -1;
};

// What only the Glide 3 interface has: coordinate space, viewport, vertex layout and the card
// name it reports.
struct Glide3Settings
{
    bool clipCoordinates = false;
    float viewportX = 0.0f;
    float viewportY = 0.0f;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    VertexLayout layout;
    // "Voodoo2", or the name in the environment variable MARVANE_GLIDE_HARDWARE.
    std::string hardwareName;
};

// Everything the stand-in keeps for the process, in one place.
struct GlideStandIn
{
    GlideCore core;
    CallTrace trace;
    Glide3Settings glide3;
    MonitorRecord monitor;
    bool refuseOpen = false;
};

GlideStandIn& glideStandIn();
void resetGlideStandIn();
// Records whether the card now holds the monitor: its window is open and not passed through.
void recordMonitor();
// Waits as long as MARVANE_GLIDE_SHUTDOWN_MS asks (milliseconds; no wait when it is not set)
// before the library shuts down, as a card that takes its time, or never comes back.
void waitBeforeShutdown();
