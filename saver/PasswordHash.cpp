#include "PasswordHash.h"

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
    HashingContext context;
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(context.provider(), CALG_MD5, 0, 0, &hash))
        failHashing(createFailed);
    if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text)), 0))
        failHashing(hashDataFailed);
    DWORD size = static_cast<DWORD>(*length);
    if (!CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0))
        failHashing(getParamFailed);
    DWORD digestSize = 0;
    DWORD field = sizeof digestSize;
    if (!CryptGetHashParam(hash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&digestSize), &field, 0))
        failHashing(getParamFailed);
    *length = static_cast<int>(digestSize);
    if (!CryptDestroyHash(hash))
        failHashing(destroyFailed);
}
