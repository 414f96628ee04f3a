/*
 * Only checks that Nebula.h compiles into a test of its own.
 */
#include "Nebula.h"

#include <gtest/gtest.h>

TEST(NebulaTiming, Builds) {}
