#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// A message box a program showed, as the person in front of it would read it.
struct ShownMessage
{
    std::string caption;
    std::string text;
    // The classes of the program's other visible top-level windows when the message showed.
    std::vector<std::string> alsoShown = {};
    // Whether the mouse pointer showed with it.
    bool pointerShown = false;
};

struct ProgramResult
{
    bool started = false;
    bool finished = false; // false: still running at the time-out, and was killed
    DWORD exitCode = 0;
    std::vector<ShownMessage> messages;
};

// Path of a program built beside the test programs.
std::string builtProgram(const char* fileName);

// A program running beside the test, driven by it. Every wait is bounded; while waiting, the
// program's message boxes are recorded and answered by a click on their default button where
// it shows, and this thread's own windows are served (a preview's parent must answer its child).
class RunningProgram
{
  public:
    // The program starts in `folder`, or in the test's own working folder when none is given;
    // what it writes to its error output goes to the file `errorOutput` when one is named.
    explicit RunningProgram(const std::string& commandLine, const char* folder = nullptr,
                            const char* errorOutput = nullptr);
    // Kills the program if it still runs.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process != nullptr; }
    DWORD id() const { return processId; }
    // A visible window of the program of this class: top-level, or a child of `parent`.
    // Null when none shows within the time.
    HWND waitForWindow(const char* className, HWND parent = nullptr, DWORD timeoutMs = 10000);
    // True when the program ended within the time.
    bool waitForEnd(DWORD timeoutMs);
    // Waits for the end; kills the program when it does not end in time.
    ProgramResult finish(DWORD timeoutMs = 20000);
    const std::vector<ShownMessage>& messages() const { return result.messages; }
    // From now on a message box is answered only once it has shown for this long, as a person
    // reads it first; the program meanwhile goes on with the box's own message loop.
    void answerBoxesAfter(DWORD ms) { boxPatienceMs = ms; }

  private:
    HWND findWindow(const char* className, HWND parent) const;
    bool shownLongEnough(HWND dialog);
    // Serves messages for up to `ms`; true when the program has ended.
    bool pumpFor(DWORD ms);

    HANDLE process = nullptr;
    DWORD processId = 0;
    std::vector<HWND> answered;
    // Boxes seen and not answered yet, with the time they were first seen.
    std::vector<std::pair<HWND, DWORD>> waiting;
    DWORD boxPatienceMs = 0;
    ProgramResult result;
};

// The program behind a window, ended when the test ends whatever happened.
class ProcessOfWindow
{
  public:
    explicit ProcessOfWindow(HWND window);
    ~ProcessOfWindow();
    ProcessOfWindow(const ProcessOfWindow&) = delete;
    ProcessOfWindow& operator=(const ProcessOfWindow&) = delete;

    bool ended(DWORD timeoutMs) const;
    DWORD exitCode() const;
    // Ends the program as a crash would: its windows go without being closed.
    void endAtOnce() const;

  private:
    HANDLE process = nullptr;
};

// The captions and texts of the messages, in one line for a failure's report.
std::string textsOf(const std::vector<ShownMessage>& messages);

// Runs a program to its end, answering each message box it shows by a click on its default
// button.
ProgramResult runProgram(const std::string& commandLine, DWORD timeoutMs = 20000,
                         const char* folder = nullptr);
