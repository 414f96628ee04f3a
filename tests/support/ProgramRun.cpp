#include "ProgramRun.h"

#include <algorithm>

namespace {
constexpr const char* dialogClass = "#32770";
constexpr int messageTextControl = 0xFFFF;

struct DialogSearch
{
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK collectDialog(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && std::string(className) == dialogClass &&
        IsWindowVisible(window))
        search->found.push_back(window);
    return TRUE;
}

std::string windowText(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void answerMessageBoxes(DWORD processId, std::vector<HWND>& answered, ProgramResult& result)
{
    DialogSearch search{processId, {}};
    EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&search));
    for (HWND dialog : search.found) {
        if (std::find(answered.begin(), answered.end(), dialog) != answered.end())
            continue;
        answered.push_back(dialog);
        result.messages.push_back(
            {windowText(dialog), windowText(GetDlgItem(dialog, messageTextControl))});
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
}
} // namespace

std::string builtProgram(const char* fileName)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + fileName;
}

ProgramResult runProgram(const std::string& commandLine, DWORD timeoutMs)
{
    ProgramResult result;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line = commandLine;
    result.started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process);
    if (!result.started)
        return result;
    std::vector<HWND> answered;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
            result.finished = true;
            break;
        }
        answerMessageBoxes(process.dwProcessId, answered, result);
    }
    if (!result.finished) {
        TerminateProcess(process.hProcess, 255);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
