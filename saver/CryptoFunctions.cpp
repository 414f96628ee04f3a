/*
 * Resolves six CryptoAPI functions from advapi32 by name on first use and calls them through
 * pointers. Each wrapper either forwards to the real function with fixed extra arguments or fails
 * with ERROR_PROC_NOT_FOUND. found() fills one shared table once, and callIfThere guards every
 * call.
 */
#include "CryptoFunctions.h"

namespace {
constexpr const char* cryptoLibrary = "advapi32.dll";

struct CryptoEntries
{
    bool lookedUp;
    decltype(&CryptAcquireContextA) acquireContext;
    decltype(&CryptReleaseContext) releaseContext;
    decltype(&CryptCreateHash) createHash;
    decltype(&CryptHashData) hashData;
    decltype(&CryptGetHashParam) getHashParam;
    decltype(&CryptDestroyHash) destroyHash;
};

CryptoEntries entries = {};

template <typename Function> void lookUp(HMODULE library, const char* name, Function* entry)
{
    *entry = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// advapi32 is loaded with the saver: its registry functions are imported.
const CryptoEntries& found()
{
    if (!entries.lookedUp) {
        // Set before the lookups, so a missing function stays null for the rest of the run instead
        // of being retried.
        entries.lookedUp = true;
        // GetModuleHandleA only finds a module already loaded and takes no reference, so nothing
        // needs freeing.
        HMODULE library = GetModuleHandleA(cryptoLibrary);
        lookUp(library, "CryptAcquireContextA", &entries.acquireContext);
        lookUp(library, "CryptReleaseContext", &entries.releaseContext);
        lookUp(library, "CryptCreateHash", &entries.createHash);
        lookUp(library, "CryptHashData", &entries.hashData);
        lookUp(library, "CryptGetHashParam", &entries.getHashParam);
        lookUp(library, "CryptDestroyHash", &entries.destroyHash);
    }
    return entries;
}

template <typename Function, typename... Arguments>
BOOL callIfThere(Function function, Arguments... arguments)
{
    if (!function) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return function(arguments...);
}
} // namespace

BOOL cryptAcquireContext(HCRYPTPROV* provider, DWORD type)
{
    // No key container and the default provider; CRYPT_VERIFYCONTEXT gives a context without
    // stored keys, which is enough for hashing.
    return callIfThere(found().acquireContext, provider, nullptr, nullptr, type,
                       static_cast<DWORD>(CRYPT_VERIFYCONTEXT));
}

BOOL cryptReleaseContext(HCRYPTPROV provider)
{
    // The flags argument must be 0.
    return callIfThere(found().releaseContext, provider, static_cast<DWORD>(0));
}

BOOL cryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTHASH* hash)
{
    // Key 0 makes the hash unkeyed.
    return callIfThere(found().createHash, provider, algorithm, HCRYPTKEY(0), static_cast<DWORD>(0),
                       hash);
}

BOOL cryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length)
{
    return callIfThere(found().hashData, hash, data, length, static_cast<DWORD>(0));
}

BOOL cryptGetHashParam(HCRYPTHASH hash, DWORD parameter, BYTE* data, DWORD* length)
{
    return callIfThere(found().getHashParam, hash, parameter, data, length, static_cast<DWORD>(0));
}

BOOL cryptDestroyHash(HCRYPTHASH hash)
{
    return callIfThere(found().destroyHash, hash);
}
