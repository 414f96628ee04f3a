#pragma once
#include <windows.h>

#include <wincrypt.h>

// The CryptoAPI calls of the saver's own password, looked up in advapi32 when first used:
// the first release of Windows 95 has no CryptoAPI, and a saver importing it would not start
// there at all. Where a function is missing its call fails with ERROR_PROC_NOT_FOUND, which
// the password hashing reports like any other failure.
BOOL cryptAcquireContext(HCRYPTPROV* provider, DWORD type);
BOOL cryptReleaseContext(HCRYPTPROV provider);
BOOL cryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTHASH* hash);
BOOL cryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length);
BOOL cryptGetHashParam(HCRYPTHASH hash, DWORD parameter, BYTE* data, DWORD* length);
BOOL cryptDestroyHash(HCRYPTHASH hash);
