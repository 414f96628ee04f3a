/*
 * Appends one formatted line, ended by a newline, only while tracing is on.
 */
#include "CallTrace.h"

#include <cstdarg>
#include <cstdio>

void CallTrace::record(const char* format, ...)
{
    if (!on)
        return;
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    // A longer line is cut to 255 characters plus its terminator.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    text += line;
    text += '\n';
}
