// The runtime's mutexes ask for their semaphores through CreateSemaphoreW, a stub that fails on
// Windows 95 and 98; in the shipped binaries that import is answered by the narrow function.
#include <windows.h>

#include <gtest/gtest.h>

namespace {
TEST(UnnamedSemaphoreTest, AnUnnamedSemaphoreAskedForWideIsMadeAndCounts)
{
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 2, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(semaphore);
}

// Kernel32's own function would make a named one: this shows the import is answered here.
TEST(UnnamedSemaphoreTest, ANamedSemaphoreIsRefused)
{
    SetLastError(0);
    EXPECT_EQ(CreateSemaphoreW(nullptr, 0, 1, L"marvane-named"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}
} // namespace
