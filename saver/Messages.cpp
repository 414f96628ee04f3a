/*
 * Routes every box through one replaceable function pointer; passing null to setMessageSink
 * restores MessageBoxA, so currentSink is never null.
 */
#include "Messages.h"

namespace {
int systemMessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    return MessageBoxA(owner, text, caption, style);
}

MessageSink currentSink = systemMessageBox;
} // namespace

void setMessageSink(MessageSink sink)
{
    currentSink = sink ? sink : systemMessageBox;
}

int showMessage(HWND owner, const char* text, const char* caption, UINT style)
{
    return currentSink(owner, text, caption, style);
}
