#pragma once
#include <windows.h>

#include <string>

// The hint the settings forms show over a control, read from the tooltip of the control's form;
// empty when it has none.
std::string hintOf(HWND control);
