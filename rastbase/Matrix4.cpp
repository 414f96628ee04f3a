/*
 * Helpers for row-major 4x4 matrices: identity, copy, product, transpose and the inverse of an
 * affine matrix. Both inverse functions use invertUpper3x3, which inverts the rotation-and-scale
 * block as its adjugate over the determinant and reports when that block is singular. The
 * translation column is then mapped back through that inverse. affineInvertInPlace tests the block
 * itself, so a singular matrix keeps its values, while affineInverse returns the identity.
 */
#include "Matrix4.h"
#include <cmath>

namespace {
float& at(Matrix4* m, int row, int column)
{
    return m->m[4 * row + column];
}

float at(const Matrix4* m, int row, int column)
{
    return m->m[4 * row + column];
}

// The determinant's six terms are summed by sign so that a tiny determinant of large terms
// is recognised as singular.
bool invertUpper3x3(const Matrix4* m, float inverse[3][3])
{
    const float a = at(m, 0, 0), b = at(m, 0, 1), c = at(m, 0, 2);
    const float d = at(m, 1, 0), e = at(m, 1, 1), f = at(m, 1, 2);
    const float g = at(m, 2, 0), h = at(m, 2, 1), i = at(m, 2, 2);
    const float terms[6] = {a * e * i, b * f * g, c * d * h, -c * e * g, -b * d * i, -a * f * h};
    float positive = 0.0f;
    float negative = 0.0f;
    for (float term : terms) {
        (term >= 0.0f ? positive : negative) += term;
    }
    const float det = positive + negative;
    // positive - negative is the sum of the terms' magnitudes. With terms of 1e8 and -1e8 leaving
    // a determinant of 1, the ratio is 5e-9 and the block counts as singular.
    if (det == 0.0f || std::fabs(det / (positive - negative)) < 1e-6f) {
        return false;
    }
    const float adjugate[3][3] = {{e * i - f * h, c * h - b * i, b * f - c * e},
                                  {f * g - d * i, a * i - c * g, c * d - a * f},
                                  {d * h - e * g, b * g - a * h, a * e - b * d}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            inverse[row][column] = adjugate[row][column] / det;
        }
    }
    return true;
}
} // namespace

void matrixIdentity(float* m)
{
    for (int i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal under 4 * row + column.
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

void setIdentity(Matrix4* m)
{
    matrixIdentity(m->m);
}

void matrixCopy(float* destination, const float* source)
{
    for (int i = 0; i < 16; ++i) {
        destination[i] = source[i];
    }
}

void matrixMultiply(Matrix4* out, const Matrix4* a, const Matrix4* b)
{
    // The product is built separately and copied at the end, so out may be a or b.
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(a, row, k) * at(b, k, column);
            }
            at(&product, row, column) = sum;
        }
    }
    *out = product;
}

void matrixTranspose(Matrix4* m)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = row + 1; column < 4; ++column) {
            const float swapped = at(m, row, column);
            at(m, row, column) = at(m, column, row);
            at(m, column, row) = swapped;
        }
    }
}

Matrix4 affineInverse(const Matrix4* m)
{
    Matrix4 result;
    setIdentity(&result);
    float inverse[3][3];
    if (!invertUpper3x3(m, inverse)) {
        return result;
    }
    for (int row = 0; row < 3; ++row) {
        float translation = 0.0f;
        for (int column = 0; column < 3; ++column) {
            at(&result, row, column) = inverse[row][column];
            // The new translation is minus the inverse block times the old one: a pure move by (2,
            // 0, 0) inverts to (-2, 0, 0). Row 3 stays the identity's (0, 0, 0, 1).
            translation -= inverse[row][column] * at(m, column, 3);
        }
        at(&result, row, 3) = translation;
    }
    return result;
}

void affineInvertInPlace(Matrix4* m)
{
    float inverse[3][3];
    // The check comes first because affineInverse would hand back the identity and overwrite m.
    if (invertUpper3x3(m, inverse)) {
        *m = affineInverse(m);
    }
}
