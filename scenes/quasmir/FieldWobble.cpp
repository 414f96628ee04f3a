#include "FieldWobble.h"

#include "FrameTimer.h"

#include <cmath>

namespace {
// The angles grow with the scene time, which after days of running is too large for a float:
// they are worked out in double and only the matrix entries are narrowed.
constexpr double rollAmplitude = 0.132;
constexpr double pitchAmplitude = 0.121;
constexpr double pitchRate = 0.897;
constexpr double turnRate = -0.435;

float& at(Matrix4& m, int row, int column)
{
    return m.m[4 * row + column];
}

// Identity with the rotation by `angle` in the plane of the two axes: [first][first] = cos,
// [first][second] = -sin, [second][first] = sin, [second][second] = cos.
Matrix4 planeRotation(int first, int second, double angle)
{
    Matrix4 r;
    setIdentity(&r);
    at(r, first, first) = static_cast<float>(std::cos(angle));
    at(r, first, second) = static_cast<float>(-std::sin(angle));
    at(r, second, first) = static_cast<float>(std::sin(angle));
    at(r, second, second) = static_cast<float>(std::cos(angle));
    return r;
}
} // namespace

Matrix4 wobbleMatrix()
{
    double t = frameTimer.sceneTime;
    Matrix4 rz = planeRotation(0, 1, rollAmplitude * std::sin(t));
    Matrix4 rx = planeRotation(1, 2, pitchAmplitude * std::cos(pitchRate * t));
    Matrix4 result;
    matrixMultiply(&result, &rx, &rz);
    return result;
}

// [0][2] = sin a and [2][0] = -sin a: the plane rotation from z towards x.
Matrix4 fieldRotation()
{
    return planeRotation(2, 0, turnRate * frameTimer.sceneTime);
}
