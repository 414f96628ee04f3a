/*
 * Exercises File's open modes, seeking, reading and writing on a real file in the temporary
 * folder, the error box a failed close shows, and Image's saving and loading of pictures through
 * File. Each test gets its own path named after the test, removed before and after it, and error
 * boxes go to recordBox instead of the screen.
 */
#include "File.h"
#include "ErrorBox.h"
#include "Image.h"
#include "RastbaseState.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct ShownBox
{
    std::string text;
    std::string caption;
    UINT style;
};

std::vector<ShownBox> shownBoxes;

// Records each box instead of showing it and answers IDOK.
int recordBox(HWND, const char* text, const char* caption, UINT style)
{
    shownBoxes.push_back({text, caption, style});
    return IDOK;
}

// The system's own text for an error code as FormatMessageA gives it, including any line end it
// carries; it stays empty if the code has no text.
std::string systemText(DWORD code)
{
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof(text), nullptr);
    return text;
}

class FileTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        path = std::string(folder) + "marvane_" + info->name() + ".dat";
        // A file left by an earlier run would change what the open modes find.
        DeleteFileA(path.c_str());
        errorBoxFunction = recordBox;
        shownBoxes.clear();
    }

    void TearDown() override
    {
        DeleteFileA(path.c_str());
        resetRastbaseState();
    }

    void writeFile(const std::string& contents)
    {
        File file;
        ASSERT_TRUE(file.open(path.c_str(), "w"));
        ASSERT_EQ(file.write(contents.data(), static_cast<int>(contents.size())),
                  static_cast<int>(contents.size()));
        ASSERT_TRUE(file.close());
    }

    std::string contents()
    {
        File file;
        EXPECT_TRUE(file.open(path.c_str(), "r"));
        const std::vector<unsigned char> bytes = file.readAll();
        return std::string(bytes.begin(), bytes.end());
    }

    bool exists() const { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string path;
};

// A picture with distinct bytes in every channel, rows and columns.
Image patternImage(int type)
{
    Image image;
    // Every channel value fits in a byte: channel 0 runs from 0 to 21, channel 1 from 100 to 121,
    // channel 2 from 200 to 221 and channel 3 from 50 to 55, and no two pixels share a value in a
    // channel.
    image.initImage(3, 2, type);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            image.setPixelChannel0(x, y, 10 * x + y);
            image.setPixelChannel1(x, y, 100 + 10 * x + y);
            image.setPixelChannel2(x, y, 200 + 10 * x + y);
            image.setPixelChannel3(x, y, 50 + x + 3 * y);
        }
    }
    return image;
}

std::vector<unsigned char> levelZero(Image& image)
{
    int w = 0, h = 0;
    const unsigned char* pixels = image.imageLevel(0, &w, &h);
    // Copies w x h x bytesPerPixel bytes of the first level, so two images can be compared byte
    // for byte.
    return std::vector<unsigned char>(pixels, pixels + w * h * image.bytesPerPixel);
}
} // namespace

TEST_F(FileTest, WriteModeEmptiesAnExistingFile)
{
    writeFile("old contents");
    File file;
    ASSERT_TRUE(file.open(path.c_str(), "w"));
    EXPECT_EQ(file.size(), 0u);
    EXPECT_EQ(file.write("new", 3), 3);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(contents(), "new");
}

TEST_F(FileTest, WriteModeCreatesAMissingFile)
{
    File file;
    ASSERT_TRUE(file.open(path.c_str(), "w"));
    EXPECT_TRUE(file.close());
    EXPECT_TRUE(exists());
}

TEST_F(FileTest, ReadModeOnAMissingFileCreatesItEmpty)
{
    File file;
    ASSERT_TRUE(file.open(path.c_str(), "r"));
    EXPECT_EQ(file.size(), 0u);
    EXPECT_TRUE(file.readAll().empty());
    EXPECT_TRUE(file.close());
    EXPECT_TRUE(exists());
}

TEST_F(FileTest, ReadModeKeepsAndReadsAnExistingFile)
{
    writeFile("0123456789");
    File file;
    ASSERT_TRUE(file.open(path.c_str(), "r"));
    EXPECT_EQ(file.size(), 10u);
    char part[4] = {};
    // Traces the position: 4 before the end of 10 bytes is 6, so "678" is read; 'b' sets 2, 'c'
    // moves on to 3, and the unknown origin 'x' still returns true without moving, so "34"
    // follows.
    ASSERT_TRUE(file.seek(-4, 'e'));
    EXPECT_EQ(file.read(part, 3), 3);
    EXPECT_EQ(std::string(part, 3), "678");
    ASSERT_TRUE(file.seek(2, 'b'));
    ASSERT_TRUE(file.seek(1, 'c'));
    ASSERT_TRUE(file.seek(99, 'x'));
    EXPECT_EQ(file.read(part, 2), 2);
    EXPECT_EQ(std::string(part, 2), "34");
    // A file opened with "r" refuses writes with -1.
    EXPECT_EQ(file.write("ab", 2), -1);
    EXPECT_TRUE(file.close());
}

TEST_F(FileTest, AppendModeKeepsTheContentsAndWritesAfterThem)
{
    writeFile("first,");
    File file;
    ASSERT_TRUE(file.open(path.c_str(), "+"));
    EXPECT_EQ(file.write("second", 6), 6);
    EXPECT_TRUE(file.flush());
    EXPECT_TRUE(file.close());
    EXPECT_EQ(contents(), "first,second");
}

TEST_F(FileTest, TemporaryModeDeletesTheFileOnClose)
{
    File file;
    ASSERT_TRUE(file.open(path.c_str(), "wt"));
    EXPECT_TRUE(exists());
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(exists());
}

TEST_F(FileTest, OpeningInAMissingFolderFails)
{
    File file;
    EXPECT_FALSE(file.open((path + "\\no\\such\\file").c_str(), "w"));
    // After a failed open, reads fail with -1.
    EXPECT_EQ(file.read(nullptr, 0), -1);
}

TEST_F(FileTest, AFailedCloseShowsTheSystemErrorUnderTheCaptionError)
{
    File file;
    // Closing a File that was never opened fails with ERROR_INVALID_HANDLE and reports it in
    // exactly one box.
    EXPECT_FALSE(file.close());
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "Close File:" + systemText(ERROR_INVALID_HANDLE));
    EXPECT_EQ(shownBoxes[0].caption, "ERROR");
    EXPECT_EQ(shownBoxes[0].style, static_cast<UINT>(MB_OK));
}

TEST_F(FileTest, ErrorTextIsTitleColonSystemText)
{
    const std::string expected = "Save:" + systemText(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(File::lastErrorText("Save", ERROR_FILE_NOT_FOUND), expected);
    // Guards the comparison: an empty system text would let a bare "Save:" pass.
    EXPECT_GT(expected.size(), std::string("Save:").size());
}

TEST_F(FileTest, SavedPicturesLoadBackEqual)
{
    for (int type : {ImageType24, ImageType8, ImageType32}) {
        Image original = patternImage(type);
        ASSERT_TRUE(original.saveImage(path.c_str())) << type;
        File file;
        ASSERT_TRUE(file.open(path.c_str(), "r"));
        const std::vector<unsigned char> saved = file.readAll();
        file.close();
        // The file holds the header and then the 3 by 2 pixels with no padding: 6 pixels of
        // bytesPerPixel bytes each.
        ASSERT_EQ(saved.size(), imageHeaderSize + 6u * original.bytesPerPixel) << type;
        Image loaded;
        // imageFromHeader rebuilds type, size and pixels from the saved bytes alone, with no
        // length passed.
        ASSERT_TRUE(loaded.imageFromHeader(saved.data()));
        EXPECT_EQ(loaded.type, type);
        EXPECT_EQ(loaded.width, 3);
        EXPECT_EQ(loaded.height, 2);
        EXPECT_EQ(levelZero(loaded), levelZero(original)) << type;
    }
}

TEST_F(FileTest, SavedHeadersNameTheKindAndBitsOfEachType)
{
    struct HeaderCase
    {
        int type;
        unsigned char kind; // 3 grey scale, 2 true colour
        unsigned char bits;
    };
    const HeaderCase cases[] = {{ImageType8, 3, 8}, {ImageType24, 2, 24}, {ImageType32, 2, 32}};
    for (const HeaderCase& c : cases) {
        Image original = patternImage(c.type);
        ASSERT_TRUE(original.saveImage(path.c_str()));
        const std::string saved = contents();
        ASSERT_GE(saved.size(), static_cast<size_t>(imageHeaderSize));
        const std::vector<unsigned char> header(saved.begin(), saved.begin() + imageHeaderSize);
        // Only the kind and bits bytes differ between the types; every other header byte is the
        // same for this 3 by 2 picture.
        const std::vector<unsigned char> expected = {0, 0, c.kind, 0, 0, 0, 0, 0,      0,
                                                     0, 0, 0,      3, 0, 2, 0, c.bits, 255};
        EXPECT_EQ(header, expected) << "type " << c.type;
    }
}

TEST_F(FileTest, SavedTrueColourIsBlueFirstWithTopFirstRows)
{
    Image original = patternImage(ImageType24);
    ASSERT_TRUE(original.saveImage(path.c_str()));
    const std::string saved = contents();
    const std::vector<unsigned char> header(saved.begin(), saved.begin() + imageHeaderSize);
    const std::vector<unsigned char> expected = {0, 0, 2, 0, 0, 0, 0, 0,  0,
                                                 0, 0, 0, 3, 0, 2, 0, 24, 255};
    EXPECT_EQ(header, expected);
    const std::vector<unsigned char> firstPixel(saved.begin() + imageHeaderSize,
                                                saved.begin() + imageHeaderSize + 3);
    // Pixel (0, 0) has channels 0, 100 and 200 and is saved first with its channels reversed:
    // channel 2, channel 1, then channel 0.
    EXPECT_EQ(firstPixel, (std::vector<unsigned char>{200, 100, 0}));
}
