#pragma once
#include <string>

// Makes Wine load one DLL of one program (by its file name) only as a native file, the way a
// test puts its own stand-in in place of a DLL that Wine also builds in. Removed again when
// the object goes.
class NativeDllOverride
{
  public:
    NativeDllOverride(const std::string& programFile, const std::string& dllName);
    ~NativeDllOverride();
    NativeDllOverride(const NativeDllOverride&) = delete;
    NativeDllOverride& operator=(const NativeDllOverride&) = delete;

  private:
    std::string keyPath;
    std::string dllName;
};
