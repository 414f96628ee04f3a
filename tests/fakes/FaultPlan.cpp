/*
 * Reads from the environment which operation should fail, after how many calls and in what way,
 * then counts that operation's calls and injects the fault on the chosen one.
 */
#include "FaultPlan.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
struct NamedOperation
{
    const char* name;
    FaultyOperation operation;
};

const NamedOperation namedOperations[] = {
    {"applyDisplayModeName", FaultyOperation::applyDisplayModeName},
    {"open", FaultyOperation::open},
    {"endFrame", FaultyOperation::endFrame},
    {"createTexture", FaultyOperation::createTexture},
    {"restoreDisplayMode", FaultyOperation::restoreDisplayMode},
    {"close", FaultyOperation::close},
};

constexpr int textSize = 260;

std::string environment(const char* name)
{
    char text[textSize] = {};
    GetEnvironmentVariableA(name, text, sizeof text);
    return text;
}

FaultyOperation operationNamed(const std::string& name)
{
    for (const NamedOperation& named : namedOperations) {
        if (name == named.name)
            return named.operation;
    }
    return FaultyOperation::none;
}
} // namespace

FaultPlan FaultPlan::fromEnvironment()
{
    FaultPlan plan;
    plan.operation = operationNamed(environment("MARVANE_FAULT_OPERATION"));
    // atoi gives 0 for an unset or non-numeric value, so the fault hits the first call.
    plan.callsBefore = std::atoi(environment("MARVANE_FAULT_AFTER").c_str());
    plan.kind = faultKindNamed(environment("MARVANE_FAULT_KIND").c_str());
    return plan;
}

void FaultPlan::call(FaultyOperation called)
{
    // Counts only the planned operation: with callsBefore 2 the third call faults, and later calls
    // pass since calls has moved past it.
    if (called != operation || calls++ != callsBefore)
        return;
    logForTest("fault");
    injectFault(kind, logForTest);
    // Reached only if the injected fault returns, so a test can tell a survived fault from one
    // that ended the process.
    logForTest("went on");
}

void logForTest(const char* line)
{
    std::string path = environment("MARVANE_FAULT_LOG");
    if (path.empty())
        return;
    // Written through at once: the process may end in the next instant.
    if (FILE* log = std::fopen(path.c_str(), "a")) {
        std::fprintf(log, "%s\n", line);
        std::fclose(log);
    }
}
