#include "FieldWobble.h"

#include "FrameTimer.h"

#include <cmath>

namespace {
constexpr float rollAmplitude = 0.132f;
constexpr float pitchAmplitude = 0.121f;
constexpr float pitchRate = 0.897f;
constexpr float turnRate = -0.435f;

float& at(Matrix4& m, int row, int column)
{
    return m.m[4 * row + column];
}
} // namespace

Matrix4 wobbleMatrix()
{
    float t = static_cast<float>(frameTimer.sceneTime);
    float a = rollAmplitude * std::sin(t);
    float b = pitchAmplitude * std::cos(pitchRate * t);
    Matrix4 rz;
    setIdentity(&rz);
    at(rz, 0, 0) = std::cos(a);
    at(rz, 0, 1) = -std::sin(a);
    at(rz, 1, 0) = std::sin(a);
    at(rz, 1, 1) = std::cos(a);
    Matrix4 rx;
    setIdentity(&rx);
    at(rx, 1, 1) = std::cos(b);
    at(rx, 1, 2) = -std::sin(b);
    at(rx, 2, 1) = std::sin(b);
    at(rx, 2, 2) = std::cos(b);
    Matrix4 result;
    matrixMultiply(&result, &rx, &rz);
    return result;
}

Matrix4 fieldRotation()
{
    float a = static_cast<float>(frameTimer.sceneTime) * turnRate;
    Matrix4 r;
    setIdentity(&r);
    at(r, 0, 0) = std::cos(a);
    at(r, 0, 2) = std::sin(a);
    at(r, 2, 0) = -std::sin(a);
    at(r, 2, 2) = std::cos(a);
    return r;
}
