#pragma once

// The MD5 digest of a typed password through CryptoAPI: the saver keeps only this digest.
// `length` holds the digest buffer's capacity on entry and the digest size on return (16).
// A CryptoAPI failure is shown and ends the process with exit code -1.
constexpr int passwordDigestCapacity = 128;

void hashPassword(const char* text, unsigned char* digest, int* length);
