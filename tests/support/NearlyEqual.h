/*
 * Gtest assertion helpers that compare floats, vectors and matrices element by element within a
 * tolerance, and report the first element that differs.
 */
#pragma once
#include "Matrix4.h"
#include "Vec3.h"
#include <cmath>
#include <gtest/gtest.h>

// One comparison per kind of value, with a tolerance for float rounding.

inline testing::AssertionResult nearFloats(const float* actual, const float* expected, int count,
                                           float tolerance = 1e-5f)
{
    for (int i = 0; i < count; ++i) {
        // Written as a negated <= so that a NaN on either side fails the comparison instead of
        // passing.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return testing::AssertionFailure()
                   << "element " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult nearVec3(const Vec3& actual, const Vec3& expected,
                                         float tolerance = 1e-5f)
{
    // Reads the three components through &x, so x, y and z must lie next to each other in Vec3;
    // the tuple is appended to the result's message.
    return nearFloats(&actual.x, &expected.x, 3, tolerance)
           << " (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

inline testing::AssertionResult nearMatrix(const Matrix4& actual, const Matrix4& expected,
                                           float tolerance = 1e-5f)
{
    return nearFloats(actual.m, expected.m, 16, tolerance);
}

inline Matrix4 identityMatrix()
{
    Matrix4 m;
    setIdentity(&m);
    return m;
}
