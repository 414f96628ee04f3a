// Every DLL of the package starts at an entry point of its own and has no TLS directory, so no
// loader calls the runtime's thread callback; the entry point does. Shown with a DLL started the
// same way, whose thread-local objects count their destructions.
#include <windows.h>

#include <float.h>
#include <functional>
#include <gtest/gtest.h>

namespace {
const char* const fixtureName = "threadlocal_fixture.dll";
// Generous: the machine may be busy. Each wait is for a condition, not for time to pass.
const DWORD waitLimit = 30000;

using Count = LONG (*)();
using MakeThreadLocal = void (*)();
using WatchThreadEnd = void (*)(DWORD);

template <typename Proc> Proc entry(HMODULE dll, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

const IMAGE_OPTIONAL_HEADER32& optionalHeader(HMODULE dll)
{
    auto* base = reinterpret_cast<const BYTE*>(dll);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew)->OptionalHeader;
}

DWORD tlsDirectorySize(HMODULE dll)
{
    return optionalHeader(dll).DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].Size;
}

using EntryPoint = BOOL(WINAPI*)(HINSTANCE, DWORD, void*);

EntryPoint entryPoint(HMODULE dll)
{
    auto* base = reinterpret_cast<const BYTE*>(dll);
    return reinterpret_cast<EntryPoint>(base + optionalHeader(dll).AddressOfEntryPoint);
}

// A thread that does its work, then waits to be let go before it ends.
class HeldThread
{
  public:
    explicit HeldThread(std::function<void()> work)
        : work_(std::move(work)), worked_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          thread_(CreateThread(nullptr, 0, &HeldThread::run, this, 0, &id_))
    {
    }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;
    ~HeldThread()
    {
        end();
        CloseHandle(thread_);
        CloseHandle(release_);
        CloseHandle(worked_);
    }

    DWORD id() const { return id_; }
    bool waitForWork() { return WaitForSingleObject(worked_, waitLimit) == WAIT_OBJECT_0; }
    // Lets the thread end and waits until it has, its DLL detach calls included.
    bool end()
    {
        SetEvent(release_);
        return WaitForSingleObject(thread_, waitLimit) == WAIT_OBJECT_0;
    }

  private:
    static DWORD WINAPI run(void* self)
    {
        auto* held = static_cast<HeldThread*>(self);
        held->work_();
        SetEvent(held->worked_);
        WaitForSingleObject(held->release_, INFINITE);
        return 0;
    }

    std::function<void()> work_;
    HANDLE worked_;
    HANDLE release_;
    DWORD id_ = 0;
    HANDLE thread_;
};

HMODULE loadFixture()
{
    HMODULE dll = LoadLibraryA(fixtureName);
    EXPECT_NE(dll, nullptr) << fixtureName << " not loaded, error " << GetLastError();
    return dll;
}

TEST(DllStartupTest, AThreadLocalMadeWhileTheDllLoadsIsDestroyedWhenTheLoadingThreadEnds)
{
    HMODULE dll = nullptr;
    HeldThread loader([&dll] { dll = loadFixture(); });
    ASSERT_TRUE(loader.waitForWork());
    ASSERT_NE(dll, nullptr);
    ASSERT_EQ(tlsDirectorySize(dll), 0u);
    auto destroyed = entry<Count>(dll, "threadLocalsDestroyed");
    EXPECT_EQ(destroyed(), 0);

    ASSERT_TRUE(loader.end());
    EXPECT_EQ(destroyed(), 1);
}

// DllMain may still use the ending thread's thread-locals when it sees the thread end.
TEST(DllStartupTest, AThreadLocalIsDestroyedWhenItsThreadEndsAfterDllMainSawTheEnd)
{
    // This thread's own object, made as the DLL loads, lives on.
    HMODULE dll = loadFixture();
    ASSERT_NE(dll, nullptr);
    ASSERT_EQ(tlsDirectorySize(dll), 0u);
    auto destroyed = entry<Count>(dll, "threadLocalsDestroyed");
    HeldThread user(entry<MakeThreadLocal>(dll, "makeThreadLocal"));
    entry<WatchThreadEnd>(dll, "watchThreadEnd")(user.id());
    auto destroyedWhenDllMainSawEnd = entry<Count>(dll, "destroyedWhenDllMainSawThreadEnd");
    ASSERT_TRUE(user.waitForWork());
    EXPECT_EQ(destroyed(), 0);
    EXPECT_EQ(destroyedWhenDllMainSawEnd(), -1);

    ASSERT_TRUE(user.end());
    EXPECT_EQ(destroyed(), 1);
    EXPECT_EQ(destroyedWhenDllMainSawEnd(), 0);
}

// The runtime's thread callback would reset the floating-point unit of every thread that starts.
// Called as the loader calls it then: Wine itself sets a new thread's unit up only after the DLLs
// have seen the thread start, which would hide a reset.
TEST(DllStartupTest, AThreadStartLeavesTheFloatingPointUnitAlone)
{
    HMODULE dll = loadFixture();
    ASSERT_NE(dll, nullptr);
    unsigned saved = _control87(0, 0);
    // The precision Windows gives a new thread; the unit's own reset would give 64 bits.
    _control87(_PC_53, _MCW_PC);

    EXPECT_TRUE(entryPoint(dll)(dll, DLL_THREAD_ATTACH, nullptr));
    EXPECT_EQ(_control87(0, 0) & _MCW_PC, static_cast<unsigned>(_PC_53));
    _control87(saved, _MCW_PC);
}
} // namespace
