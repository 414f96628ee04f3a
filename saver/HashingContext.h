#pragma once
#include <windows.h>

#include <wincrypt.h>

// The CryptoAPI provider of one hashing call: acquired on construction, released on
// destruction. Either failing is shown and ends the process.
class HashingContext
{
  public:
    HashingContext();
    ~HashingContext();
    HashingContext(const HashingContext&) = delete;
    HashingContext& operator=(const HashingContext&) = delete;

    HCRYPTPROV provider() const { return handle; }

  private:
    HCRYPTPROV handle = 0;
};

// Shows "Error Code:0x%x -> %s" with the last error and the failed step, then exits with -1.
[[noreturn]] void failHashing(const char* step);
