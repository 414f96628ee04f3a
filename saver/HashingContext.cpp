/*
 * Acquires and releases the CryptoAPI provider of one hashing call; any failure ends the process
 * through failHashing, so a context that finishes construction holds an acquired provider.
 */
#include "HashingContext.h"

#include "CryptoFunctions.h"
#include "ErrorBox.h"

#include <cstdio>

namespace {
constexpr const char* errorCaption = "Error";
constexpr const char* errorFormat = "Error Code:0x%x -> %s";
constexpr const char* acquireFailed = "CryptAcquireContext failed[begin]";
constexpr const char* releaseFailed = "CryptReleaseContext failed[end]";
constexpr int errorTextSize = 128;
// The provider types tried in turn: 2 first, then PROV_RSA_FULL.
constexpr DWORD providerTypes[] = {2, PROV_RSA_FULL};
} // namespace

void failHashing(const char* step)
{
    // Read first, before formatting the text or showing the box can overwrite the last error.
    DWORD error = GetLastError();
    char text[errorTextSize];
    std::snprintf(text, sizeof text, errorFormat, static_cast<unsigned>(error), step);
    showErrorBox(GetActiveWindow(), text, errorCaption, MB_OK);
    ExitProcess(static_cast<UINT>(-1));
}

HashingContext::HashingContext()
{
    // The first provider type that acquires wins; the process ends only when every type in the
    // list fails.
    for (DWORD type : providerTypes)
        if (cryptAcquireContext(&handle, type))
            return;
    failHashing(acquireFailed);
}

HashingContext::~HashingContext()
{
    if (!cryptReleaseContext(handle))
        failHashing(releaseFailed);
}
