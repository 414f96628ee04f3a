#include "WindowsVersion.h"

// Exits with 1 on the Windows NT line and 0 on Windows 9x, as the saver sees it.
int main()
{
    return isWindowsNT() ? 1 : 0;
}
