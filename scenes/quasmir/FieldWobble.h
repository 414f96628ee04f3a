#pragma once
#include "Matrix4.h"

// The slow rocking of the whole field, about z and x, from the scene time.
Matrix4 wobbleMatrix();
// The field's turn about the vertical axis, from the scene time.
Matrix4 fieldRotation();
