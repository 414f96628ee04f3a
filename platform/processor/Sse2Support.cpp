#include "Sse2Support.h"

#include "ExceptionFrame.h"

#include <cpuid.h>
#include <cstring>
#include <windows.h>

// Each probe answers 1 once its instruction has run. Only that instruction may fault: the
// handler below then answers 0 for it and resumes after it.
asm(R"(
    .text
    .p2align 4
_sse2Probe:
    movl $1, %eax
_sse2ProbeInstruction:
    pxor %xmm0, %xmm0
_sse2ProbeResume:
    ret
    .p2align 4
_illegalProbe:
    movl $1, %eax
_illegalProbeInstruction:
    ud2
_illegalProbeResume:
    ret
)");

extern "C" int sse2Probe() noexcept;
extern "C" int illegalProbe() noexcept;
extern "C" const unsigned char sse2ProbeInstruction[], sse2ProbeResume[];
extern "C" const unsigned char illegalProbeInstruction[], illegalProbeResume[];

namespace {
struct ProbeInstruction
{
    const unsigned char* at;
    const unsigned char* resume;
};

const ProbeInstruction probeInstructions[] = {
    {sse2ProbeInstruction, sse2ProbeResume},
    {illegalProbeInstruction, illegalProbeResume},
};

// The probe's own illegal instruction is handled here, so no handler further out (the saver's
// fault path among them) ever sees it; any other exception is not the probe's to judge.
EXCEPTION_DISPOSITION NTAPI skipFaultedProbe(EXCEPTION_RECORD* record, void*, CONTEXT* context,
                                             void*)
{
    if (isUnwinding(*record) || record->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION)
        return ExceptionContinueSearch;
    for (const ProbeInstruction& probe : probeInstructions) {
        if (record->ExceptionAddress == probe.at) {
            context->Eax = 0;
            context->Eip = reinterpret_cast<DWORD>(probe.resume);
            return ExceptionContinueExecution;
        }
    }
    return ExceptionContinueSearch;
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
