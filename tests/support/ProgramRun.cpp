/*
 * Starts and watches child processes for tests. While a test waits on a RunningProgram, pumpFor
 * serves this thread's messages and finds the child's visible dialogs. Once a dialog has been
 * shown for boxPatienceMs, pumpFor records it in result.messages and answers it by clicking its
 * default button. finish waits, kills the child on timeout and collects its exit code.
 * ProcessOfWindow ends a process found through one of its windows.
 */
#include "ProgramRun.h"

#include "PersonInput.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
constexpr const char* dialogClass = "#32770";
constexpr int messageTextControl = 0xFFFF;
constexpr DWORD pumpSliceMs = 20;

// A search for visible windows of one process: of one class, or of every class but one.
struct WindowSearch
{
    DWORD processId;
    std::string className;
    bool otherClasses;
    std::vector<HWND> found;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // Inverted when otherClasses is set: with className "#32770", the normal search matches
    // dialogs and the inverted one matches every non-dialog window.
    bool classMatches = (search->className == className) != search->otherClasses;
    if (owner == search->processId && classMatches && IsWindowVisible(window))
        search->found.push_back(window);
    // Always returns TRUE, so the enumeration visits every window rather than stopping at the
    // first match.
    return TRUE;
}

std::vector<HWND> windowsOf(DWORD processId, const char* className, HWND parent,
                            bool otherClasses = false)
{
    WindowSearch search{processId, className, otherClasses, {}};
    if (parent)
        EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&search));
    else
        EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string windowText(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Drains this thread's queue, so the test process's own windows keep responding while a child is
// waited on.
void serveOwnWindows()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND defaultButtonOf(HWND dialog)
{
    LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // DM_GETDEFID puts DC_HASDEFID in the high word when a default button exists, and the button's
    // control id in the low word.
    return HIWORD(answer) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(answer)) : nullptr;
}

// As a person does: a click on the box's default button, where it shows. A box whose button
// something else covers cannot be answered, and the test fails.
void answerByClick(HWND dialog, const ShownMessage& shown)
{
    HWND button = defaultButtonOf(dialog);
    if (!button) {
        ADD_FAILURE() << "the box \"" << shown.text << "\" has no default button";
        return;
    }
    POINT middle = middleOf(button);
    HWND underPointer = WindowFromPoint(middle);
    if (underPointer != button) {
        ADD_FAILURE() << "the box \"" << shown.text << "\" cannot be answered: its button is "
                      << "under a window of class \"" << classOf(underPointer) << "\"";
        return;
    }
    if (!clickAt(middle))
        ADD_FAILURE() << "the pointer never reached the button of the box \"" << shown.text << "\"";
}
} // namespace

std::string builtProgram(const char* fileName)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    // Keeps the trailing backslash, so the result is the test executable's folder plus fileName.
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + fileName;
}

RunningProgram::RunningProgram(const std::string& commandLine, const char* folder,
                               const char* errorOutput)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    HANDLE errorFile = INVALID_HANDLE_VALUE;
    if (errorOutput) {
        // The handle must be inheritable, and inheritance switched on in CreateProcessA, or the
        // child could not write to it.
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        errorFile = CreateFileA(errorOutput, GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = errorFile;
    }
    PROCESS_INFORMATION info = {};
    std::string line = commandLine;
    result.started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, errorOutput != nullptr,
                                    0, nullptr, folder, &startup, &info);
    // The child holds its own inherited copy, so this handle can be closed at once.
    if (errorFile != INVALID_HANDLE_VALUE)
        CloseHandle(errorFile);
    if (!result.started)
        return;
    CloseHandle(info.hThread);
    process = info.hProcess;
    processId = info.dwProcessId;
}

RunningProgram::~RunningProgram()
{
    if (!process)
        return;
    // A child that is still running is killed with exit code 255 and given up to 5000 ms to end
    // before its handle is closed.
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process, 255);
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
}

HWND RunningProgram::findWindow(const char* className, HWND parent) const
{
    std::vector<HWND> found = windowsOf(processId, className, parent);
    return found.empty() ? nullptr : found.front();
}

HWND RunningProgram::waitForWindow(const char* className, HWND parent, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (process) {
        if (HWND window = findWindow(className, parent))
            return window;
        if (pumpFor(pumpSliceMs) || GetTickCount() - start >= timeoutMs)
            break;
    }
    return nullptr;
}

// Pumps in 20 ms slices until the process ends (true) or timeoutMs passes (false); with no process
// it returns false at once.
bool RunningProgram::waitForEnd(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (process) {
        if (pumpFor(pumpSliceMs))
            return true;
        if (GetTickCount() - start >= timeoutMs)
            break;
    }
    return false;
}

ProgramResult RunningProgram::finish(DWORD timeoutMs)
{
    if (!process)
        return result;
    // After a timeout the process is killed, so finished stays false and exitCode normally reads
    // 255.
    result.finished = waitForEnd(timeoutMs);
    if (!result.finished) {
        TerminateProcess(process, 255);
        WaitForSingleObject(process, 5000);
    }
    GetExitCodeProcess(process, &result.exitCode);
    return result;
}

// The first sighting of a dialog stores the tick count, and later calls compare against it. With
// boxPatienceMs 0, a box is answered as soon as it is seen; with 500, it is answered on the first
// pump at least 500 ms after it was first seen.
bool RunningProgram::shownLongEnough(HWND dialog)
{
    auto seen =
        std::find_if(waiting.begin(), waiting.end(),
                     [dialog](const std::pair<HWND, DWORD>& w) { return w.first == dialog; });
    if (seen == waiting.end()) {
        waiting.emplace_back(dialog, GetTickCount());
        return boxPatienceMs == 0;
    }
    return GetTickCount() - seen->second >= boxPatienceMs;
}

bool RunningProgram::pumpFor(DWORD ms)
{
    // Returns when the process ends or input arrives for this thread, or after ms at most.
    DWORD wait = MsgWaitForMultipleObjects(1, &process, FALSE, ms, QS_ALLINPUT);
    serveOwnWindows();
    for (HWND dialog : windowsOf(processId, dialogClass, nullptr)) {
        // Each dialog is answered only once: answered keeps its handle, so a box that is still
        // closing is not clicked again.
        if (std::find(answered.begin(), answered.end(), dialog) != answered.end() ||
            !shownLongEnough(dialog))
            continue;
        answered.push_back(dialog);
        ShownMessage shown{windowText(dialog), windowText(GetDlgItem(dialog, messageTextControl))};
        // The class names of the process's other visible windows at that moment, showing what else
        // was on screen with the box.
        for (HWND other : windowsOf(processId, dialogClass, nullptr, true))
            shown.alsoShown.push_back(classOf(other));
        CURSORINFO pointer = {};
        pointer.cbSize = sizeof pointer;
        shown.pointerShown = GetCursorInfo(&pointer) && (pointer.flags & CURSOR_SHOWING);
        result.messages.push_back(shown);
        answerByClick(dialog, shown);
    }
    // Checks again after serving, since the process may have ended while its dialogs were handled.
    return wait == WAIT_OBJECT_0 || WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

std::string textsOf(const std::vector<ShownMessage>& messages)
{
    std::string texts;
    for (const ShownMessage& message : messages)
        texts += message.caption + ": " + message.text + "; ";
    return texts;
}

ProgramResult runProgram(const std::string& commandLine, DWORD timeoutMs, const char* folder)
{
    RunningProgram program(commandLine, folder);
    return program.finish(timeoutMs);
}

ProcessOfWindow::ProcessOfWindow(HWND window)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    // The access requested covers waiting, terminating and reading the exit code; if opening
    // fails, process is null and ended returns false.
    process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, id);
}

ProcessOfWindow::~ProcessOfWindow()
{
    if (!process)
        return;
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0)
        TerminateProcess(process, 255);
    CloseHandle(process);
}

bool ProcessOfWindow::ended(DWORD timeoutMs) const
{
    return process && WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
}

void ProcessOfWindow::endAtOnce() const
{
    if (process)
        TerminateProcess(process, 255);
}

// Reads STILL_ACTIVE while the process runs; with a null handle the call fails and 0 is returned.
DWORD ProcessOfWindow::exitCode() const
{
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}
