// Whether code built for SSE2 may run: the processor's feature bits, and the SSE2 instruction
// tried under the probe's own handler.
#include "Sse2Support.h"
#include "ExceptionFrame.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {
// These are the bits of the CPUID feature word that the cases set: MMX, FXSR, SSE and SSE2.
constexpr std::uint32_t mmx = 1u << 23;
constexpr std::uint32_t fxsr = 1u << 24;
constexpr std::uint32_t sse = 1u << 25;
constexpr std::uint32_t sse2 = 1u << 26;

// What the view of one case shows, and how often the probe was tried.
std::uint32_t shownBits = 0;
bool shownProbeAnswer = false;
int probesTried = 0;

// bitsShown and probeShown make up the ProcessorView handed to sse2Usable. probeShown counts its
// calls, so each case can tell whether the probe was tried.
std::uint32_t bitsShown()
{
    return shownBits;
}

bool probeShown()
{
    ++probesTried;
    return shownProbeAnswer;
}

struct ProcessorCase
{
    const char* name;
    std::uint32_t bits;
    bool probeRuns;
    bool usable;
    bool probeTried;
};

// As the table has it, the probe is tried only when SSE and SSE2 are both reported. SSE2 is usable
// only when the probe then also runs, and SSE2 reported alone never reaches the probe.
const ProcessorCase processorCases[] = {
    {"Pentium MMX", mmx, true, false, false},
    {"Pentium II", mmx | fxsr, true, false, false},
    {"Pentium III", mmx | fxsr | sse, true, false, false},
    {"SSE2 reported without SSE", mmx | fxsr | sse2, true, false, false},
    {"Pentium 4 on a system with SSE on", mmx | fxsr | sse | sse2, true, true, true},
    {"Pentium 4 on a system with SSE off", mmx | fxsr | sse | sse2, false, false, true},
    {"every bit, SSE on", 0xFFFFFFFFu, true, true, true},
    {"every bit, SSE off", 0xFFFFFFFFu, false, false, true},
    {"no bits", 0, true, false, false},
};

// Exceptions that got past the probe's own handler to a frame further out.
int exceptionsSeenOutside = 0;

// Counts the faults dispatched past the probe, ignoring the unwinding pass. It passes each one on
// by continuing the search.
EXCEPTION_DISPOSITION NTAPI countException(EXCEPTION_RECORD* record, void*, CONTEXT*, void*)
{
    if (!isUnwinding(*record))
        ++exceptionsSeenOutside;
    return ExceptionContinueSearch;
}
} // namespace

TEST(Sse2Support, DecidesFromTheFeatureBitsAndThenTheProbe)
{
    for (const ProcessorCase& c : processorCases) {
        shownBits = c.bits;
        shownProbeAnswer = c.probeRuns;
        probesTried = 0;
        EXPECT_EQ(sse2Usable({bitsShown, probeShown}), c.usable) << c.name;
        EXPECT_EQ(probesTried, c.probeTried ? 1 : 0) << c.name;
    }
}

// Every processor these tests run on is an x86-64 one, which has SSE2 switched on.
TEST(Sse2Support, ThisProcessorReportsAndRunsSse2)
{
    EXPECT_EQ(cpuidFeatureBits() & (sse | sse2), sse | sse2);
    EXPECT_TRUE(sse2InstructionRuns());
    EXPECT_TRUE(sse2Usable(actualProcessor));
}

TEST(Sse2Support, AFaultingProbeAnswersNoAndNoHandlerFurtherOutSeesTheFault)
{
    exceptionsSeenOutside = 0;
    bool runs = true;
    {
        ExceptionFrame outside(countException);
        runs = illegalInstructionRuns();
    }
    EXPECT_FALSE(runs);
    EXPECT_EQ(exceptionsSeenOutside, 0);
    EXPECT_TRUE(sse2InstructionRuns()) << "the probe works again after a fault";
}

TEST(Sse2Support, NamedProcessorsAreThisOneWithoutSse2OrWithSseOff)
{
    // "no-sse2" clears only the SSE2 bit while the instruction still runs, and "sse-not-enabled"
    // keeps the bits but its probe fails. Any other name, whether empty, differently cased or
    // null, gives this processor.
    const ProcessorView withoutSse2 = processorNamed("no-sse2");
    EXPECT_EQ(withoutSse2.featureBits() & sse2, 0u);
    EXPECT_EQ(withoutSse2.featureBits() | sse2, cpuidFeatureBits());
    EXPECT_TRUE(withoutSse2.sse2InstructionRuns());
    EXPECT_FALSE(sse2Usable(withoutSse2));
    const ProcessorView sseOff = processorNamed("sse-not-enabled");
    EXPECT_EQ(sseOff.featureBits(), cpuidFeatureBits());
    EXPECT_FALSE(sseOff.sse2InstructionRuns());
    EXPECT_FALSE(sse2Usable(sseOff));
    for (const char* other : {"", "no-sse", "SSE-NOT-ENABLED", static_cast<const char*>(nullptr)}) {
        const ProcessorView actual = processorNamed(other);
        EXPECT_EQ(actual.featureBits(), cpuidFeatureBits()) << (other ? other : "none");
        EXPECT_TRUE(sse2Usable(actual)) << (other ? other : "none");
    }
}
