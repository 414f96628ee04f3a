#pragma once
#include <windows.h>

class ApplicationObject;
class RasterizerBase;

// The exports every rasterizer plug-in offers, looked up by these names.
constexpr const char* getRasterizerExport = "getRasterizer";
constexpr const char* freeRasterizerExport = "freeRasterizer";
constexpr const char* keyboardHookExport = "LowLevelKeyboardProc";

using GetRasterizerProc = RasterizerBase* (*)(ApplicationObject* settings);
using FreeRasterizerProc = void (*)(RasterizerBase* object);
