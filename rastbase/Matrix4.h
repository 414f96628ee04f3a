#pragma once

// Row-major (element [row][column] at 4 * row + column), applied to column vectors.
struct Matrix4
{
    float m[16];
};

void matrixIdentity(float* m);
void setIdentity(Matrix4* m);
void matrixCopy(float* destination, const float* source);
// out = a * b; out may be a or b.
void matrixMultiply(Matrix4* out, const Matrix4* a, const Matrix4* b);
void matrixTranspose(Matrix4* m);
// Inverse of a matrix whose last row is (0, 0, 0, 1); a singular one gives the identity.
Matrix4 affineInverse(const Matrix4* m);
// The same in place; a singular matrix is left unchanged.
void affineInvertInPlace(Matrix4* m);
