// Reading picture items: every field is checked against the item's bytes
// before a Picture refers to its pixels.
#include "runtime/graphics/graphics.h"

#include "runtime/image/image.h"

namespace rt::graphics {

// Each row of two-byte pixels is padded to whole four-byte words. For example, widths 3 and 4 both
// need 8 bytes per row.
uint32_t stored_row_bytes(int32_t width) {
    return ((uint32_t(width) + 1) / 2) * 4;
}

bool read_picture_item(const uint8_t* item, uint32_t available, PictureItem& out,
                       std::string& error) {
    // Reset first, so a failed read leaves an empty item behind.
    out = PictureItem{};
    if (!item || available < kPictureItemHeaderBytes) {
        error = "the picture item is shorter than its header";
        return false;
    }
    if (read_word(item) != image_format::kItemPicture) {
        error = "the item is not a picture";
        return false;
    }
    int32_t transparent = int32_t(read_word(item + 4));
    int32_t depth = int32_t(read_word(item + 8));
    int32_t width = int32_t(read_word(item + 12));
    int32_t height = int32_t(read_word(item + 16));
    uint32_t byte_count = read_word(item + 20);
    out.transparent = transparent != 0 ? 1 : 0;
    // An empty picture returns with width, height and pixels left unset, whatever the header says.
    if (depth == 0)
        return true; // an empty picture: no size, no pixels
    if (depth != 16) {
        error = "picture depth " + std::to_string(depth) + " (only 0 and 16 are stored)";
        return false;
    }
    // Bounding each side by max_bitmap_side also keeps the 64-bit byte count below reach of
    // overflow.
    if (width <= 0 || height <= 0 || width > platform::max_bitmap_side ||
        height > platform::max_bitmap_side) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // Example: a 3 x 2 picture expects 8 * 2 = 16 bytes.
    uint64_t expected = uint64_t(stored_row_bytes(width)) * uint64_t(height);
    if (byte_count != expected) {
        error = "picture byte count " + std::to_string(byte_count) + " for " +
                std::to_string(width) + " x " + std::to_string(height) + " (expected " +
                std::to_string(expected) + ")";
        return false;
    }
    // This subtraction cannot wrap, because available was checked against the header size at the
    // start.
    if (byte_count > available - kPictureItemHeaderBytes) {
        error = "the picture's pixels run past the end of the image";
        return false;
    }
    out.depth = depth;
    out.width = width;
    out.height = height;
    out.byte_count = byte_count;
    out.pixels = item + kPictureItemHeaderBytes;
    return true;
}

} // namespace rt::graphics
