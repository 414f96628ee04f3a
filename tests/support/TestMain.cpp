#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

namespace {
// Read by the launcher (cmake/wine-run): the program's own exit code, written once its tests
// are done, so that a fault Wine itself takes later, while it ends the process, is told apart
// from a fault of the program.
constexpr const char* endNote = "test program ended with exit code %d\n";
} // namespace

// Test programs never stop on a system error box: a failure must reach CTest.
int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    std::fprintf(stderr, endNote, code);
    return code;
}
