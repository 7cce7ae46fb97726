// Decoding pictures from outside: a PNG whose first data chunk is empty decodes as the same picture (the
// decoder would copy that empty chunk into a buffer it has not made), and damaged ones never decode to
// something half made.
#include <gtest/gtest.h>

#include "engine/ImageData.h"

namespace kestro::engine {
namespace {

std::vector<uint8_t> EmptyDataChunk() {
    return {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
}

TEST(ImageDataTest, EmptyDataChunksAreSkippedAndThePictureIsTheSame) {
    ImageData picture = ImageData::Solid(4, 3, 10, 20, 30, 255);
    picture.rgba[5] = 200;
    const std::vector<uint8_t> png = EncodePng(picture);
    ASSERT_GT(png.size(), 33u);
    // After the signature (8 bytes) and the header chunk (12 + 13 bytes); and once more at the end,
    // before the closing chunk.
    std::vector<uint8_t> padded(png.begin(), png.begin() + 33);
    for (uint8_t b : EmptyDataChunk()) padded.push_back(b);
    padded.insert(padded.end(), png.begin() + 33, png.end() - 12);
    for (uint8_t b : EmptyDataChunk()) padded.push_back(b);
    padded.insert(padded.end(), png.end() - 12, png.end());
    for (const std::vector<uint8_t>* bytes : {&png, static_cast<const std::vector<uint8_t>*>(&padded)}) {
        std::optional<ImageData> decoded = DecodeImage(*bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 4);
        EXPECT_EQ(decoded->height, 3);
        EXPECT_EQ(decoded->rgba, picture.rgba);
    }
    // Only an empty first data chunk, then nothing: unreadable, not a crash.
    std::vector<uint8_t> onlyEmpty(png.begin(), png.begin() + 33);
    for (uint8_t b : EmptyDataChunk()) onlyEmpty.push_back(b);
    EXPECT_FALSE(DecodeImage(onlyEmpty));
    // Cut anywhere: nothing, or the whole picture.
    for (size_t cut = 0; cut < png.size(); ++cut) {
        std::optional<ImageData> decoded = DecodeImage(std::vector<uint8_t>(png.begin(), png.begin() + cut));
        if (decoded) EXPECT_EQ(decoded->rgba.size(), size_t(decoded->width) * decoded->height * 4);
    }
}

}  // namespace
}  // namespace kestro::engine
