#pragma once
#include <string>
#include <vector>
#include <windows.h>

// A Win32 file with C-library-like mode letters: "w" write, "r" read, "+" write and append,
// "t" delete on close, "*" random access, "s" sequential scan.
class File
{
  public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool open(const char* path, const char* mode);
    // A failing close is the one failure shown to the user.
    bool close();
    DWORD size();
    // Origin 'b' beginning, 'c' current, 'e' end; any other letter moves nothing.
    bool seek(LONG distance, char origin);
    int write(const void* buffer, int count);
    int read(void* buffer, int count);
    // The whole file; empty when the file is empty or fewer bytes than its size were read.
    std::vector<unsigned char> readAll();
    bool flush();
    // Shows the last system error as "title:text" under the caption "ERROR".
    static void reportLastError(const char* title);
    static std::string lastErrorText(const char* title, DWORD code);

  private:
    bool append = false;
    HANDLE handle = nullptr;
};
