/*
 * showErrorBox calls whichever function errorBoxFunction holds at that moment.
 */
#include "ErrorBox.h"

int systemErrorBox(HWND owner, const char* text, const char* caption, UINT style)
{
    return MessageBoxA(owner, text, caption, style);
}

int showErrorBox(HWND owner, const char* text, const char* caption, UINT style)
{
    return errorBoxFunction(owner, text, caption, style);
}
