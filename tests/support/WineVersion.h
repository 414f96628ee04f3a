#pragma once
#include <string>

// Makes Wine report another Windows version to one program (by its file name), the way the
// tests reach the Windows 95/98 paths. Version names as Wine knows them: "win98", "winxp", ...
// Removed again when the object goes.
class ReportedWindowsVersion
{
  public:
    ReportedWindowsVersion(const std::string& programFile, const std::string& version);
    ~ReportedWindowsVersion();
    ReportedWindowsVersion(const ReportedWindowsVersion&) = delete;
    ReportedWindowsVersion& operator=(const ReportedWindowsVersion&) = delete;

  private:
    std::string keyPath;
};
