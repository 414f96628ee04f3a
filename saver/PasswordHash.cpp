/*
 * MD5-hashes a password through CryptoAPI; every failing step ends the process through failHashing
 * with its own step text.
 */
#include "PasswordHash.h"

#include "CryptoFunctions.h"
#include "HashingContext.h"

#include <cstring>

namespace {
constexpr const char* createFailed = "CryptCreateHash failed[verifyHash]";
constexpr const char* hashDataFailed = "CryptHashData failed[verifyHash]";
constexpr const char* getParamFailed = "CryptGetHashParam failed[verifyHash]";
constexpr const char* destroyFailed = "CryptDestroy failed[verifyHash]";
} // namespace

void hashPassword(const char* text, unsigned char* digest, int* length)
{
    // Declared first, so it is released at return only after the hash has been destroyed.
    HashingContext context;
    HCRYPTHASH hash = 0;
    if (!cryptCreateHash(context.provider(), CALG_MD5, &hash))
        failHashing(createFailed);
    if (!cryptHashData(hash, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text))))
        failHashing(hashDataFailed);
    // The caller's capacity is passed as the digest buffer's size.
    DWORD size = static_cast<DWORD>(*length);
    if (!cryptGetHashParam(hash, HP_HASHVAL, digest, &size))
        failHashing(getParamFailed);
    // The digest size is asked for separately, and it is what goes back through length.
    DWORD digestSize = 0;
    DWORD field = sizeof digestSize;
    if (!cryptGetHashParam(hash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&digestSize), &field))
        failHashing(getParamFailed);
    *length = static_cast<int>(digestSize);
    if (!cryptDestroyHash(hash))
        failHashing(destroyFailed);
}
