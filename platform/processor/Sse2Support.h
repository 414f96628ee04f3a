#pragma once
#include <cstdint>

// Feature bits of CPUID leaf 1 (EDX).
constexpr std::uint32_t cpuidSse = 1u << 25;
constexpr std::uint32_t cpuidSse2 = 1u << 26;

// The processor as code sees it: CPUID's feature bits, and whether an SSE2 instruction runs.
// Tests show code other processors and systems through it.
struct ProcessorView
{
    std::uint32_t (*featureBits)();
    bool (*sse2InstructionRuns)();
};

// CPUID leaf 1's EDX; 0 on a processor without CPUID.
std::uint32_t cpuidFeatureBits();
// Runs one SSE2 instruction under a handler of its own: false when the instruction is illegal,
// as it is where the system does not save the SSE registers and so leaves SSE switched off
// (Windows 95, NT 4.0), or on a processor without SSE2.
bool sse2InstructionRuns();
// Runs an instruction that is illegal everywhere, under the same handler: what the SSE2
// instruction does where SSE is off.
bool illegalInstructionRuns();

// This processor and system.
constexpr ProcessorView actualProcessor = {cpuidFeatureBits, sse2InstructionRuns};

// The processor a test names: "no-sse2" is this one without SSE2, "sse-not-enabled" this one on
// a system that has not switched SSE on, where the probe's instruction is as illegal as ud2 is
// everywhere; any other name, or none, is this processor and system.
ProcessorView processorNamed(const char* name);

// Whether code built for SSE2 may run: the processor reports SSE and SSE2, and then an SSE2
// instruction runs. The instruction is tried only on a processor that reports both.
bool sse2Usable(const ProcessorView& view);
