#pragma once
#include <string>

// Whether Wine may still load its own build of the DLL where no native file is found: a
// stand-in that hands on to the system's library loads that by its full path, which holds
// only Wine's placeholder.
enum class BuiltinFallback
{
    refused,
    allowed,
};

// Makes Wine load one DLL of one program (by its file name) as a native file first, the way a
// test puts its own stand-in in place of a DLL that Wine also builds in. Removed again when
// the object goes.
class NativeDllOverride
{
  public:
    NativeDllOverride(const std::string& programFile, const std::string& dllName,
                      BuiltinFallback fallback = BuiltinFallback::refused);
    ~NativeDllOverride();
    NativeDllOverride(const NativeDllOverride&) = delete;
    NativeDllOverride& operator=(const NativeDllOverride&) = delete;

  private:
    std::string keyPath;
    std::string dllName;
};
