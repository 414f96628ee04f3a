/*
 * Lists, names, picks and switches display modes through displayApi, caching the list in modes.
 * enumDisplayModes fills the cache only while it is not marked enumerated. displayModeName,
 * setDisplayModeByIndex and findNearestDisplayMode call it first when needed, so they can be used
 * in any order. Names are formatted as "width x height x bits", and applyDisplayModeName reads
 * that text back. sendPreferredDisplayMode and fillDisplayModeList report to another window with
 * WM_COPYDATA.
 */
#include "DisplayApi.h"
#include "RasterizerBase.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Passed as the WM_COPYDATA wParam to mark which kind of data is sent.
constexpr WPARAM modeListMessage = 0x9900;
constexpr WPARAM preferredModeMessage = 0x9901;
constexpr int preferredWidth = 1280;
constexpr int preferredHeight = 1024;
constexpr int preferredBits = 32;
constexpr int modeListBytes = 4096;
constexpr const char* modeNameFormat = "%d x %d x %d";

// displayModeName hands out one buffer shared by every caller, valid until its next call.
char modeNameBuffer[40];

// Windows display calls read dmSize to know the record's layout, so it is set before any call.
DEVMODEA emptyModeRecord()
{
    DEVMODEA mode = {};
    mode.dmSize = sizeof(mode);
    return mode;
}

// The first three numbers of the text, separated by anything that is not a digit; missing
// numbers are 0.
void readThreeNumbers(const char* text, int numbers[3])
{
    const char* cursor = text;
    for (int i = 0; i < 3; ++i) {
        numbers[i] = 0;
        // Skips non-digits, minus signs included, so "-5" reads as 5. Example: "1280 x 1024 x 32"
        // gives 1280, 1024, 32, and "800x600" gives 800, 600, 0.
        while (*cursor != '\0' && (*cursor < '0' || *cursor > '9')) {
            ++cursor;
        }
        if (*cursor == '\0') {
            continue;
        }
        char* end = nullptr;
        numbers[i] = static_cast<int>(std::strtol(cursor, &end, 10));
        cursor = end;
    }
}

LRESULT sendCopyData(HWND target, WPARAM code, const void* data, DWORD size)
{
    // SendMessageA waits until the receiver has handled the message, so pointing at local data is
    // enough for the call.
    COPYDATASTRUCT copy = {0, size, const_cast<void*>(data)};
    return SendMessageA(target, WM_COPYDATA, code, reinterpret_cast<LPARAM>(&copy));
}
} // namespace

int RasterizerBase::enumDisplayModes()
{
    if (!modes.isEnumerated()) {
        modes.clear();
        DEVMODEA mode = emptyModeRecord();
        // enumSettings fails past the last mode, which ends the loop. The same record is reused
        // for every index.
        for (DWORD i = 0; displayApi.enumSettings(nullptr, i, &mode); ++i) {
            addDisplayMode(mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel);
        }
    }
    return modes.count;
}

const char* RasterizerBase::displayModeName(int index)
{
    if (!modes.isEnumerated()) {
        enumDisplayModes();
    }
    // An out-of-range index gives an empty string rather than an error.
    if (!modes.contains(index)) {
        modeNameBuffer[0] = '\0';
        return modeNameBuffer;
    }
    const DisplayMode& mode = modes[index];
    // The buffer holds 40 bytes; snprintf truncates a longer name instead of writing past it.
    std::snprintf(modeNameBuffer, sizeof(modeNameBuffer), modeNameFormat, mode.width, mode.height,
                  mode.bits);
    return modeNameBuffer;
}

int RasterizerBase::applyDisplayModeName(const char* text)
{
    int numbers[3];
    readThreeNumbers(text, numbers);
    // If the screen already shows this mode, nothing is changed.
    if (isCurrentDisplayMode(numbers[0], numbers[1], numbers[2])) {
        return TRUE;
    }
    // Otherwise the mode modes.findNearest picks is set, so text naming no listed mode still
    // switches.
    return setDisplayModeByIndex(findNearestDisplayMode(numbers[0], numbers[1], numbers[2]));
}

int RasterizerBase::setDisplayModeByIndex(int index)
{
    if (!modes.isEnumerated()) {
        enumDisplayModes();
    }
    // An empty list gives index -1: there is no mode to switch to.
    if (!modes.contains(index)) {
        return DISP_CHANGE_BADMODE;
    }
    const DisplayMode& mode = modes[index];
    return setDisplayMode(mode.width, mode.height, mode.bits);
}

int RasterizerBase::setDisplayMode(int width, int height, int bits)
{
    DEVMODEA mode = emptyModeRecord();
    // Only size and depth are requested; the other fields stay zero from emptyModeRecord.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    // CDS_FULLSCREEN makes the change temporary rather than storing it in the registry.
    return displayApi.changeSettings(&mode, CDS_FULLSCREEN);
}

int RasterizerBase::restoreDisplayMode()
{
    DEVMODEA stored = emptyModeRecord();
    // ENUM_REGISTRY_SETTINGS reads the stored mode. If the screen already shows it, no change is
    // made; otherwise changeSettings(nullptr, 0) returns to the registry mode.
    if (displayApi.enumSettings(nullptr, ENUM_REGISTRY_SETTINGS, &stored) &&
        isCurrentDisplayMode(stored.dmPelsWidth, stored.dmPelsHeight, stored.dmBitsPerPel)) {
        return TRUE;
    }
    return displayApi.changeSettings(nullptr, 0);
}

bool RasterizerBase::isCurrentDisplayMode(int width, int height, int bits)
{
    DEVMODEA current = emptyModeRecord();
    // If the current mode cannot be read, no mode counts as current.
    if (!displayApi.enumSettings(nullptr, ENUM_CURRENT_SETTINGS, &current)) {
        return false;
    }
    return static_cast<int>(current.dmPelsWidth) == width &&
           static_cast<int>(current.dmPelsHeight) == height &&
           static_cast<int>(current.dmBitsPerPel) == bits;
}

LRESULT RasterizerBase::sendPreferredDisplayMode(HWND target)
{
    const int index = findNearestDisplayMode(preferredWidth, preferredHeight, preferredBits);
    // With no listed mode there is nothing to offer, and nothing is sent.
    if (!modes.contains(index)) {
        return 0;
    }
    const DisplayMode& mode = modes[index];
    // Width goes in the high 16 bits and height in the low 16 bits, so 1280×1024 packs to
    // 0x05000400.
    const DWORD packed = (static_cast<DWORD>(mode.width) << 16) | (mode.height & 0xFFFF);
    return sendCopyData(target, preferredModeMessage, &packed, sizeof(packed));
}

void RasterizerBase::fillDisplayModeList(HWND target)
{
    enumDisplayModes();
    char list[modeListBytes];
    int written = 0;
    for (int i = 0; i < modes.size(); ++i) {
        // displayModeName reuses a single buffer, so each name is copied out before the next call
        // overwrites it.
        const char* name = displayModeName(i);
        const int length = static_cast<int>(std::strlen(name)) + 1;
        // Room is kept for the final zero; a mode that does not fit ends the list there.
        if (written + length + 1 > modeListBytes) {
            break;
        }
        std::memcpy(list + written, name, length);
        written += length;
    }
    // The list is a run of zero-terminated names closed by an extra zero. An empty list is a
    // single zero byte, and written counts that final byte.
    list[written++] = '\0';
    sendCopyData(target, modeListMessage, list, written);
}

void RasterizerBase::addDisplayMode(int width, int height, int bits)
{
    modes.add(width, height, bits);
}

int RasterizerBase::findNearestDisplayMode(int width, int height, int bits)
{
    if (!modes.isEnumerated()) {
        enumDisplayModes();
    }
    return modes.findNearest(width, height, bits);
}
