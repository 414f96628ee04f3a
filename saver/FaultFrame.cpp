#include "FaultFrame.h"

#include "ExceptionFrame.h"
#include "FatalFault.h"

namespace {
EXCEPTION_DISPOSITION NTAPI judgeFault(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*)
{
    if (isUnwinding(*record))
        return ExceptionContinueSearch;
    EXCEPTION_POINTERS exception = {record, context};
    // The filter comes back only for a notice, which goes on where it was raised.
    fatalFaultFilter(&exception);
    return ExceptionContinueExecution;
}
} // namespace

LRESULT runInFaultFrame(GuardedBody body, void* context)
{
    ExceptionFrame frame(judgeFault);
    return body(context);
}
