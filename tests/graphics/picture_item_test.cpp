// Picture items: the stored layout and every way an item can disagree with
// itself or with the image's bytes.
#include "runtime/graphics/graphics.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using rt::graphics::PictureItem;

// Builds a 24-byte header of six words (kind, Transparent 0, depth, width, height, byte count),
// then pixel_bytes of filler. byte_count and pixel_bytes are given separately so a case can state
// one size and supply another.
std::vector<uint8_t> item_bytes(int32_t depth, int32_t width, int32_t height, uint32_t byte_count,
                                size_t pixel_bytes, uint32_t kind = 1) {
    std::vector<uint8_t> out(24 + pixel_bytes, 0x5A);
    uint32_t words[6] = {kind, 0, uint32_t(depth), uint32_t(width), uint32_t(height), byte_count};
    std::memcpy(out.data(), words, sizeof words);
    return out;
}

TEST(PictureItem, CardSizedItemHasStride80AndByteCount4400) {
    // 39 pixels at 2 bytes each is 78 bytes, padded to an 80-byte stride; 80 times 55 rows gives
    // 4400.
    EXPECT_EQ(rt::graphics::stored_row_bytes(39), 80u);
    std::vector<uint8_t> bytes = item_bytes(16, 39, 55, 4400, 4400);
    PictureItem item;
    std::string error;
    ASSERT_TRUE(rt::graphics::read_picture_item(bytes.data(), uint32_t(bytes.size()), item, error))
        << error;
    EXPECT_EQ(item.width, 39);
    EXPECT_EQ(item.height, 55);
    // The item points into the caller's bytes just past the header.
    EXPECT_EQ(item.pixels, bytes.data() + 24);
}

TEST(PictureItem, RefusesItemsThatDisagreeWithThemselvesOrTheImage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // available is the length passed to the reader and may stop short of the vector's end.
        // 4423 leaves the last pixel byte outside the image.
        size_t available; // of bytes.size()
        bool ok;
    };
    auto b = item_bytes;
    // In the case of width 1 << 20 with one row, the byte count 2 << 20 matches 2 bytes per pixel,
    // so only the width is refused.
    const Case cases[] = {
        {"empty picture of depth 0", b(0, 0, 0, 0, 0, 1), 24, true},
        {"depth 0 ignores a stated size", b(0, 9, 9, 0, 0, 1), 24, true},
        {"byte count one short", b(16, 39, 55, 4399, 4400, 1), 4424, false},
        {"byte count one over", b(16, 39, 55, 4401, 4401, 1), 4425, false},
        {"unpadded rows", b(16, 39, 55, 39 * 2 * 55, 39 * 2 * 55, 1), 24 + 39 * 2 * 55, false},
        {"pixels past the image", b(16, 39, 55, 4400, 4400, 1), 4423, false},
        {"header cut short", b(16, 1, 1, 4, 0, 1), 20, false},
        {"depth 8", b(8, 4, 4, 16, 16, 1), 40, false},
        {"depth 32", b(32, 1, 1, 4, 4, 1), 28, false},
        {"negative width", b(16, -2, 1, 4, 4, 1), 28, false},
        {"zero height", b(16, 2, 0, 0, 0, 1), 24, false},
        {"width beyond any bitmap", b(16, 1 << 20, 1, 2u << 20, 0, 1), 24, false},
        {"byte count that wraps 32 bits", b(16, 16384, 16384, 0, 0, 1), 24, false},
        {"a sound item", b(16, 1, 1, 4, 4, 6), 28, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureItem item;
        std::string error;
        bool ok =
            rt::graphics::read_picture_item(c.bytes.data(), uint32_t(c.available), item, error);
        EXPECT_EQ(ok, c.ok) << error;
        // A refusal always comes with a message, and acceptance leaves error empty.
        EXPECT_EQ(ok, error.empty());
    }
}

} // namespace
