// Textures made from the program's resources through createTexture (slots 32 and 33).
#include "BinaryResource.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Each test gets a fresh recorder, and the shared rastbase state is reset before and after.
class TexturePipelineTest : public testing::Test
{
  protected:
    void SetUp() override { resetRastbaseState(); }
    void TearDown() override { resetRastbaseState(); }

    RecordingRasterizer rasterizer;
};

TEST_F(TexturePipelineTest, RampLoadsWithItsLastStoredRowFirst)
{
    rasterizer.loadTextureResource(106, 0, 489, 489, 174, 485);
    ASSERT_EQ(std::vector<std::string>{"createTexture(106, 0, 489, 489, 174, 485)"},
              rasterizer.describeCalls());
    EXPECT_EQ(32, rasterizer.calls[0].imageWidth);
    EXPECT_EQ(32, rasterizer.calls[0].imageHeight);
    EXPECT_EQ(8, rasterizer.calls[0].imageBits);
    // Pixels follow the 18-byte Targa header. Rows are stored bottom-up, so loaded row r must
    // equal stored row 31 - r.
    const unsigned char* stored = findBinaryResource(106) + 18;
    const std::vector<unsigned char>& level0 = rasterizer.calls[0].imagePixels;
    // 32 x 32 at 8 bits is 1024 bytes.
    ASSERT_EQ(1024u, level0.size());
    for (int row = 0; row < 32; ++row) {
        const std::vector<unsigned char> expected(stored + (31 - row) * 32,
                                                  stored + (32 - row) * 32);
        const std::vector<unsigned char> loaded(level0.begin() + row * 32,
                                                level0.begin() + (row + 1) * 32);
        EXPECT_EQ(expected, loaded) << "row " << row;
    }
}

TEST_F(TexturePipelineTest, JpegTextureIsCreatedWithItsIdAndTheGivenArguments)
{
    rasterizer.loadJpegTextureResource(104, 0, 489, 490, 174, 485);
    ASSERT_EQ(std::vector<std::string>{"createTexture(104, 0, 489, 490, 174, 485)"},
              rasterizer.describeCalls());
    EXPECT_EQ(256, rasterizer.calls[0].imageWidth);
    EXPECT_EQ(256, rasterizer.calls[0].imageHeight);
    EXPECT_EQ(24, rasterizer.calls[0].imageBits);
}

// The decoder stores blue first and the image loader swaps back: the two swaps cancel.
TEST_F(TexturePipelineTest, ColourJpegTextureComesOutRedFirst)
{
    rasterizer.loadJpegTextureResource(328, 46, 489, 489, 174, 485);
    ASSERT_EQ(1u, rasterizer.calls.size());
    const std::vector<unsigned char>& level0 = rasterizer.calls[0].imagePixels;
    // 512 x 512 pixels, 3 bytes each.
    ASSERT_EQ(512u * 512u * 3u, level0.size());
    long long red = 0;
    long long blue = 0;
    // Byte 0 of each pixel is red and byte 2 is blue.
    for (size_t i = 0; i < level0.size(); i += 3) {
        red += level0[i];
        blue += level0[i + 2];
    }
    EXPECT_GT(red, 2 * blue); // the Marvane title glows orange
}

// Which of the two loaders a case goes through.
enum class Slot
{
    Targa,
    Jpeg
};

struct UnusableResource
{
    const char* what;
    Slot slot;
    int id;
};

TEST_F(TexturePipelineTest, UnusableResourcesCreateNoTexture)
{
    const UnusableResource cases[] = {
        {"missing Targa", Slot::Targa, 999},
        {"missing JPEG", Slot::Jpeg, 999},
        {"Targa announcing more pixels than it holds", Slot::Targa, 900},
        {"text loaded as a Targa", Slot::Targa, 901},
        {"Targa with a side of 0", Slot::Targa, 902},
        {"text loaded as a JPEG", Slot::Jpeg, 901},
        {"metrics table loaded as a JPEG", Slot::Jpeg, 314},
    };
    for (const UnusableResource& unusable : cases) {
        SCOPED_TRACE(unusable.what);
        // Each case starts with an empty record, and a refused resource must add nothing to it.
        rasterizer.forgetCalls();
        if (unusable.slot == Slot::Targa) {
            rasterizer.loadTextureResource(unusable.id, 0, 489, 489, 174, 485);
        } else {
            rasterizer.loadJpegTextureResource(unusable.id, 0, 489, 489, 174, 485);
        }
        EXPECT_TRUE(rasterizer.calls.empty());
    }
}
} // namespace
