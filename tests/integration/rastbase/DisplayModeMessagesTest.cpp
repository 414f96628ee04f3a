/*
 * Sends display-mode data from a RecordingRasterizer to a hidden window of this process through
 * WM_COPYDATA and checks each message's wParam code, dwData and bytes. The ScriptedDisplay in each
 * test decides which modes the rasterizer sees, and the receiver's procedure appends every copy to
 * the shared received list, which SetUp empties.
 */
#include "RecordingRasterizer.h"
#include "ScriptedDisplay.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
constexpr const char* receiverClass = "MarvaneCopyDataReceiver";

// One WM_COPYDATA as received; the bytes are copied because lpData is only valid while the message
// is handled.
struct ReceivedCopy
{
    WPARAM code;
    ULONG_PTR kind;
    std::vector<unsigned char> bytes;
};

std::vector<ReceivedCopy> received;

LRESULT CALLBACK receiverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* data = static_cast<const unsigned char*>(copy->lpData);
        received.push_back({wParam, copy->dwData, {data, data + copy->cbData}});
        // A distinct result, so the tests can see that sendPreferredDisplayMode hands back what
        // the receiver returned.
        return 77;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden window of this process that keeps every WM_COPYDATA it is sent.
class DisplayModeMessagesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = receiverProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = receiverClass;
        // Each test registers the same class again; if that fails because it exists, CreateWindowA
        // uses the earlier registration.
        RegisterClassA(&windowClass);
        receiver = CreateWindowA(receiverClass, "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        ASSERT_NE(receiver, nullptr);
        received.clear();
    }

    void TearDown() override { DestroyWindow(receiver); }

    HWND receiver = nullptr;
    RecordingRasterizer rasterizer;
};

std::vector<unsigned char> bytesOf(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Reads the four bytes low byte first: 1280 by 1024 arrives as 00 04 00 05 and reads back as
// 0x05000400.
DWORD packedSize(const std::vector<unsigned char>& bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}
} // namespace

TEST_F(DisplayModeMessagesTest, PreferredModeArrivesAsWidthAndHeightInFourBytes)
{
    ScriptedDisplay display({{800, 600, 16}, {1280, 960, 32}, {1280, 1024, 32}, {1600, 1200, 32}});
    EXPECT_EQ(rasterizer.sendPreferredDisplayMode(receiver), 77);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, 0x9901u);
    EXPECT_EQ(received[0].kind, 0u);
    ASSERT_EQ(received[0].bytes.size(), 4u);
    EXPECT_EQ(packedSize(received[0].bytes), (1280u << 16) | 1024u);
}

TEST_F(DisplayModeMessagesTest, NoPreferredModeIsSentFromAnEmptyList)
{
    ScriptedDisplay display({});
    // With no modes nothing is sent and the call returns 0, not the receiver's 77.
    EXPECT_EQ(rasterizer.sendPreferredDisplayMode(receiver), 0);
    EXPECT_TRUE(received.empty());
}

TEST_F(DisplayModeMessagesTest, ModeListArrivesAsZeroEndedTextsWithAFinalZero)
{
    ScriptedDisplay display({{800, 600, 16}, {640, 480, 16}, {1024, 768, 32}});
    rasterizer.fillDisplayModeList(receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, 0x9900u);
    EXPECT_EQ(received[0].kind, 0u);
    // The texts come back in ascending order, not the offered one: 15 + 15 + 16 bytes with their
    // zeros plus the final zero make 47, and \000 is written before 1024 because \01 would read as
    // one octal character.
    const std::string expected("640 x 480 x 16\0800 x 600 x 16\0001024 x 768 x 32\0\0", 47);
    EXPECT_EQ(received[0].bytes, bytesOf(expected));
}

TEST_F(DisplayModeMessagesTest, AnEmptyModeListIsOneZeroByte)
{
    ScriptedDisplay display({});
    rasterizer.fillDisplayModeList(receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, std::vector<unsigned char>(1, 0));
}

TEST_F(DisplayModeMessagesTest, AModeListLongerThan4096BytesStopsAtTheLastWholeText)
{
    std::vector<DisplayMode> offered;
    for (int i = 0; i < DisplayModeList::capacity; ++i) {
        offered.push_back({1000000000 + i, 1000000000, 1000000000});
    }
    ScriptedDisplay display(offered);
    rasterizer.fillDisplayModeList(receiver);
    ASSERT_EQ(received.size(), 1u);
    // Each text is 36 characters and its zero: 110 of them and the final zero fit in 4096.
    const std::vector<unsigned char>& bytes = received[0].bytes;
    // One more text would need 111 x 37 + 1 = 4108 bytes, over 4096.
    ASSERT_EQ(bytes.size(), 110u * 37u + 1u);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    // Text 109 starts at byte 109 x 37 and holds the 110th offered mode, so the kept texts are the
    // first 110 in order.
    const std::string last(reinterpret_cast<const char*>(&bytes[109 * 37]));
    EXPECT_EQ(last, "1000000109 x 1000000000 x 1000000000");
}
