#include "Sse2Support.h"

#include "ExceptionFrame.h"

#include <cpuid.h>
#include <cstring>
#include <windows.h>

// Each probe answers 1 once its instruction has run. Where the instruction is illegal, the
// handler below resumes at probeFaulted, which answers 0.
asm(R"(
    .text
    .p2align 4
_sse2Probe:
    movl $1, %eax
    pxor %xmm0, %xmm0
    ret
_illegalProbe:
    movl $1, %eax
    ud2
_probeFaulted:
    xorl %eax, %eax
    ret
)");

extern "C" int sse2Probe() noexcept;
extern "C" int illegalProbe() noexcept;
extern "C" const unsigned char probeFaulted[];

namespace {
// Only a probe's instruction runs while this handler is up: an illegal instruction is the
// probe's, and is handled here, so no handler further out (the saver's fault path among them)
// ever sees it. Any other exception is not the probe's to judge.
EXCEPTION_DISPOSITION NTAPI skipFaultedProbe(EXCEPTION_RECORD* record, void*, CONTEXT* context,
                                             void*)
{
    if (isUnwinding(*record) || record->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION)
        return ExceptionContinueSearch;
    context->Eip = reinterpret_cast<DWORD>(probeFaulted);
    return ExceptionContinueExecution;
}

bool probeRuns(int (*probe)() noexcept)
{
    ExceptionFrame frame(skipFaultedProbe);
    return probe() != 0;
}

std::uint32_t featureBitsWithoutSse2()
{
    return cpuidFeatureBits() & ~cpuidSse2;
}

struct NamedProcessor
{
    const char* name;
    ProcessorView view;
};

const NamedProcessor namedProcessors[] = {
    {"no-sse2", {featureBitsWithoutSse2, sse2InstructionRuns}},
    {"sse-not-enabled", {cpuidFeatureBits, illegalInstructionRuns}},
};
} // namespace

std::uint32_t cpuidFeatureBits()
{
    unsigned int a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) ? d : 0;
}

bool sse2InstructionRuns()
{
    return probeRuns(sse2Probe);
}

bool illegalInstructionRuns()
{
    return probeRuns(illegalProbe);
}

ProcessorView processorNamed(const char* name)
{
    for (const NamedProcessor& named : namedProcessors) {
        if (name && std::strcmp(named.name, name) == 0)
            return named.view;
    }
    return actualProcessor;
}

bool sse2Usable(const ProcessorView& view)
{
    constexpr std::uint32_t needed = cpuidSse | cpuidSse2;
    return (view.featureBits() & needed) == needed && view.sse2InstructionRuns();
}
