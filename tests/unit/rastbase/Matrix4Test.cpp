/*
 * Tests for the Matrix4 helpers: multiplication, including an output that aliases an input,
 * transpose, identity, copy, and the affine inverse both as a new matrix and in place. A
 * rotation-plus-translation and a scale-plus-shear must multiply with their inverse to identity. A
 * singular matrix must invert to identity, while in-place inversion leaves it unchanged. rows
 * fills the sixteen floats in the order given, top row first, and the product test's expected
 * values hold only for that layout.
 */
#include "Matrix4.h"
#include "NearlyEqual.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Values are stored in the order given, and any entries not supplied stay zero.
Matrix4 rows(std::initializer_list<float> values)
{
    Matrix4 m = {};
    int i = 0;
    for (float value : values) {
        m.m[i++] = value;
    }
    return m;
}

// A turn about an axis through the origin followed by a translation.
Matrix4 rotationTranslation(float angle, const Vec3& axis, const Vec3& offset)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    // This is the axis-angle rotation matrix with t = 1 - cos in the upper 3 x 3 and the offset in
    // the fourth column. It is a pure rotation only for a unit axis, such as {0.6, 0, 0.8}.
    return rows({t * x * x + c, t * x * y - s * z, t * x * z + s * y, offset.x, t * x * y + s * z,
                 t * y * y + c, t * y * z - s * x, offset.y, t * x * z - s * y, t * y * z + s * x,
                 t * z * z + c, offset.z, 0, 0, 0, 1});
}

// Both affine inversions must treat every one of these matrices as singular, including the last
// two, whose determinants are not exactly zero.
const Matrix4 singularMatrices[] = {
    rows({1, 2, 3, 4, 2, 4, 6, 5, 0, 1, 1, 6, 0, 0, 0, 1}),        // two proportional rows
    rows({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1}),        // all zero
    rows({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}),        // terms cancel exactly
    rows({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9.00001f, 0, 0, 0, 0, 1}), // tiny against its terms
    // Terms all below one: 0.125 and -(0.125 - 2^-22), so det / 0.25 is just under 1e-6.
    rows({0.5f, 0, 0, 1, 0, 0.5f, 0.5f, 2, 0, 0.5f - 1.0f / 1048576.0f, 0.5f, 3, 0, 0, 0, 1}),
};
} // namespace

TEST(Matrix4Test, MultiplyFormsRowByColumnProductsAndMayOverwriteItsInput)
{
    Matrix4 a = rows({1, 2, 0, 0, 0, 1, 0, 3, 0, 0, 2, 0, 0, 0, 0, 1});
    const Matrix4 b = rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1});
    // Each entry is a row of a times a column of b. For example, row 2 of a (0, 0, 2, 0) times
    // column 3 of b (0, 0, 5, 1) gives the 10.
    const Matrix4 expected = rows({2, 1, 0, 0, 1, 0, 0, 3, 0, 0, 2, 10, 0, 0, 0, 1});
    Matrix4 product;
    matrixMultiply(&product, &a, &b);
    EXPECT_TRUE(nearMatrix(product, expected));
    // With the output aliasing a, the product must match the one computed into a separate matrix.
    matrixMultiply(&a, &a, &b);
    EXPECT_TRUE(nearMatrix(a, expected));
}

TEST(Matrix4Test, TransposeSwapsRowsAndColumns)
{
    Matrix4 m = rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    matrixTranspose(&m);
    EXPECT_TRUE(nearMatrix(m, rows({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16})));
}

TEST(Matrix4Test, IdentityAndCopy)
{
    Matrix4 m = rows({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    setIdentity(&m);
    EXPECT_TRUE(nearMatrix(m, rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));
    Matrix4 copy = {};
    matrixCopy(copy.m, m.m);
    EXPECT_TRUE(nearMatrix(copy, m));
}

TEST(Matrix4Test, AffineInverseOfRotationAndTranslationUndoesIt)
{
    const Matrix4 a = rotationTranslation(0.7f, {0.6f, 0.0f, 0.8f}, {3.0f, -2.0f, 7.5f});
    const Matrix4 inverse = affineInverse(&a);
    Matrix4 product;
    matrixMultiply(&product, &a, &inverse);
    EXPECT_TRUE(nearMatrix(product, identityMatrix()));
    matrixMultiply(&product, &inverse, &a);
    EXPECT_TRUE(nearMatrix(product, identityMatrix()));

    Matrix4 inPlace = a;
    affineInvertInPlace(&inPlace);
    // The in-place result must equal the returned inverse.
    EXPECT_TRUE(nearMatrix(inPlace, inverse));
}

TEST(Matrix4Test, AffineInverseOfScaleAndShearIsExact)
{
    // Scales of 2, 4 and 0.5, a shear of 1 and a translation make an affine matrix that is not a
    // rotation.
    const Matrix4 a = rows({2, 1, 0, 1, 0, 4, 0, 2, 0, 0, 0.5f, 3, 0, 0, 0, 1});
    const Matrix4 inverse = affineInverse(&a);
    Matrix4 product;
    matrixMultiply(&product, &a, &inverse);
    EXPECT_TRUE(nearMatrix(product, identityMatrix()));
}

TEST(Matrix4Test, SingularMatrixInvertsToIdentityAndStaysUnchangedInPlace)
{
    for (const Matrix4& singular : singularMatrices) {
        EXPECT_TRUE(nearMatrix(affineInverse(&singular), identityMatrix()));
        Matrix4 inPlace = singular;
        affineInvertInPlace(&inPlace);
        // In place, a singular matrix is left exactly as it was rather than set to identity.
        EXPECT_TRUE(nearMatrix(inPlace, singular));
    }
}
