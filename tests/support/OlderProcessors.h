#pragma once
// The processors the stand-in Glide card and the JPEG decoder can be made to see, by the names
// MARVANE_GLIDE_PROCESSOR and processorNamed take: where SSE2 code cannot run.
#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>

struct OlderProcessor
{
    const char* name;
    const char* setting;
};

inline constexpr OlderProcessor olderProcessors[] = {
    {"without SSE2", "no-sse2"},
    {"with SSE not enabled", "sse-not-enabled"},
};

inline std::string olderProcessorName(const testing::TestParamInfo<OlderProcessor>& info)
{
    return caseName(info.param.name);
}
