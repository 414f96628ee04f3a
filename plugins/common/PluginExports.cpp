// The export frame compiled into every rasterizer plug-in.
#include "ApplicationObject.h"
#include "KeyboardHookRule.h"
#include "PluginRasterizer.h"
#include "PluginSettings.h"
#include "RasterizerBase.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

namespace {
// "MVF": a C++ failure of this plug-in that its own code did not catch.
constexpr DWORD pluginFailureException = 0xE04D5646;

// An exception cannot pass from this library's runtime into the saver's, and this runtime's
// own end would leave the saver no say: the saver learns of it as a structured exception,
// which its fault handling ends the run on. Nothing of the plug-in is touched on the way.
[[noreturn]] void reportFailureToSaver()
{
    RaiseException(pluginFailureException, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    std::abort();
}
} // namespace

extern "C" __declspec(dllexport) RasterizerBase* getRasterizer(ApplicationObject* settings)
{
    setPluginSettings(settings);
    std::set_terminate(reportFailureToSaver);
    // No exception may leave the library: the saver was built with its own runtime.
    try {
        return createPluginRasterizer(settings && settings->saverMode);
    } catch (...) {
        return nullptr;
    }
}

extern "C" __declspec(dllexport) void freeRasterizer(RasterizerBase* object)
{
    delete object;
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    LowLevelKeyboardProc(int code, WPARAM message, LPARAM event)
{
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(event);
        bool ctrlDown = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
        if (swallowsKey(code, key->vkCode, key->flags, ctrlDown))
            return 1;
    }
    // The plug-in never learns the saver's hook handle; the system accepts none.
    return CallNextHookEx(nullptr, code, message, event);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
