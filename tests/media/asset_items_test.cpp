// Picture items from RGBA pixels and PNG files, sound items from WAV files:
// the stored 5-5-5 values, padding, alpha over white, and files refused.
#include "fixture_image.h"
#include "tools/imagebuild/asset_items.h"
#include "tools/imagebuild/build_error.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Pixels start after the 24-byte header, rows are row_bytes apart, and each pixel is 2 bytes.
uint16_t stored_pixel(const std::vector<uint8_t>& item, size_t row_bytes, int x, int y) {
    uint16_t v;
    std::memcpy(&v, &item[24 + row_bytes * size_t(y) + size_t(x) * 2], 2);
    return v;
}

TEST(PictureAsset, ComponentsRoundToFiveBitsAndTranslucentPixelsLieOverWhite) {
    struct Case {
        uint8_t r, g, b, a;
        uint16_t stored;
    };
    // Red sits in bits 10–14, green in 5–9 and blue in 0–4. For example, 8, 132, 255 give 1, 16,
    // 31, and 5 rounds up to 1 while 4 rounds down to 0.
    const Case cases[] = {
        {255, 255, 255, 255, 0x7FFF},               // white
        {0, 0, 0, 255, 0},                          // black
        {8, 132, 255, 255, 1 << 10 | 16 << 5 | 31}, // widened 5-5-5 values come back
        {0, 0, 0, 0, 0x7FFF},                       // fully transparent: white
        {0, 0, 0, 128, 15 << 10 | 15 << 5 | 15},    // half over white: mid grey
        {3, 4, 4, 255, 0},                          // rounds down
        {5, 5, 5, 255, 1 << 10 | 1 << 5 | 1},       // rounds up
    };
    std::vector<uint8_t> rgba;
    for (const Case& c : cases)
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    int width = int(std::size(cases));
    // Passing true sets the transparent flag, which shows up in the second header word.
    std::vector<uint8_t> item = imagebuild::picture_item_from_rgba(rgba.data(), width, 1, true);
    uint32_t header[6];
    std::memcpy(header, item.data(), 24);
    EXPECT_EQ(header[0], 1u);  // picture
    EXPECT_EQ(header[1], 1u);  // transparent
    EXPECT_EQ(header[2], 16u); // depth
    // Seven pixels take 14 bytes, and rows are rounded up to a multiple of 4, so each row is 16
    // bytes.
    EXPECT_EQ(header[5], 16u); // seven pixels padded to 16 bytes
    ASSERT_EQ(item.size(), 24u + 16);
    for (int x = 0; x < width; ++x)
        EXPECT_EQ(stored_pixel(item, 16, x, 0), cases[x].stored) << x;
}

TEST(PictureAsset, OddWidthsArePaddedToFourBytes) {
    std::vector<uint8_t> rgba(3 * 2 * 4, 255);
    // Three pixels take 6 bytes, padded to 8 per row, which gives 16 bytes for the two rows.
    std::vector<uint8_t> item = imagebuild::picture_item_from_rgba(rgba.data(), 3, 2, false);
    ASSERT_EQ(item.size(), 24u + 8 * 2);
    EXPECT_EQ(stored_pixel(item, 8, 2, 1), 0x7FFF);
    // Offset x = 3 falls in the two padding bytes of row 0, which are zero.
    EXPECT_EQ(stored_pixel(item, 8, 3, 0), 0); // padding
}

TEST(Assets, FilesThatAreNotPngOrWavAreRefusedByName) {
    fixture::TempFolder folder;
    fixture::write_text(folder.file("fake.png"), "not a picture");
    // The file starts like a WAV file but has no valid chunks, so the check has to go past the
    // header.
    fixture::write_text(folder.file("fake.wav"), "RIFF....WAVEnot a sound");
    EXPECT_THROW(imagebuild::picture_item_from_png(folder.file("fake.png"), false),
                 imagebuild::BuildError);
    EXPECT_THROW(imagebuild::picture_item_from_png(folder.file("missing.png"), false),
                 imagebuild::BuildError);
    EXPECT_THROW(imagebuild::sound_item_from_wav(folder.file("fake.wav")), imagebuild::BuildError);
    // The message of the thrown error must name the file that was refused.
    try {
        imagebuild::sound_item_from_wav(folder.file("fake.wav"));
    } catch (const imagebuild::BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("fake.wav"), std::string::npos);
    }
}

} // namespace
