#pragma once
#include <windows.h>

// Every message box of the saver goes through one sink, so tests can record the text
// instead of waiting on a box nobody closes.
using MessageSink = int (*)(HWND owner, const char* text, const char* caption, UINT style);

void setMessageSink(MessageSink sink);
int showMessage(HWND owner, const char* text, const char* caption, UINT style = MB_OK);
