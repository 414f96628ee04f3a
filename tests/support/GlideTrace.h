#pragma once
// The stand-in Glide card's call trace, as the tests of the Glide plug-ins read it. Header only:
// a test program links the one Glide DLL its plug-in uses.
#include "StandInControl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> glideCalls()
{
    std::vector<std::string> calls;
    std::istringstream lines(standInTraceText());
    for (std::string line; std::getline(lines, line);)
        calls.push_back(line);
    return calls;
}

// The vertex counts of the polygons handed to the card, in order, by either Glide's call.
inline std::vector<int> tracedPolygonSizes()
{
    std::vector<int> sizes;
    for (const std::string& call : glideCalls())
        for (const std::string polygonCall : {"grDrawVertexArray(3, ", "grDrawPolygonVertexList("})
            if (call.rfind(polygonCall, 0) == 0)
                sizes.push_back(std::stoi(call.substr(polygonCall.size())));
    return sizes;
}

inline std::string glideTraceForMessage()
{
    return std::string("\ntrace:\n") + standInTraceText();
}

// These calls, with exactly these arguments, in this order; others may come between.
inline testing::AssertionResult calledGlideInOrder(std::initializer_list<std::string> expected)
{
    const std::vector<std::string> calls = glideCalls();
    size_t at = 0;
    for (const std::string& call : expected) {
        while (at < calls.size() && calls[at] != call)
            ++at;
        if (at == calls.size())
            return testing::AssertionFailure()
                   << call << " not called in order" << glideTraceForMessage();
        ++at;
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult calledGlide(const std::string& call)
{
    return calledGlideInOrder({call});
}

// No call of this function, whatever its arguments.
inline testing::AssertionResult neverCalledGlide(const std::string& function)
{
    for (const std::string& call : glideCalls())
        if (call.compare(0, function.size() + 1, function + "(") == 0)
            return testing::AssertionFailure() << call << " was called" << glideTraceForMessage();
    return testing::AssertionSuccess();
}
