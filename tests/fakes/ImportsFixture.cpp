// A DLL importing a function Windows 95 lacks and one from a library the package never uses,
// to show that the import check of the shipped binaries refuses both.
#include <windows.h>

extern "C" __declspec(dllexport) DWORD newerImports()
{
    PVOID handler = AddVectoredExceptionHandler(0, nullptr);
    return handler ? 1 : GetFileVersionInfoSizeA("marvane.scr", nullptr);
}
