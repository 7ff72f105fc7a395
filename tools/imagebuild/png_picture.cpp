// PNG files to picture items, decoded with libpng's simplified reader.
#include "tools/imagebuild/asset_items.h"

#include "runtime/image/image_format.h"
#include "tools/imagebuild/build_error.h"

#include <cstring>
#include <png.h>

namespace imagebuild {
namespace {

// Largest side a stored picture may have (the runtime's bitmap limit).
constexpr uint32_t kMaxSide = 16384;

// Copies the four bytes in host byte order.
void put_word(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// An 8-bit component to 5 bits, rounded; 5-bit values widened the way the
// runtime widens them ((v << 3) | (v >> 2)) come back unchanged.
uint16_t five_bits(uint32_t component) {
    // Scales 0..255 to 0..31 with rounding: 255 gives (7905 + 127) / 255 = 31, and 128 gives 4095
    // / 255 = 16.
    return uint16_t((component * 31 + 127) / 255);
}

// The component laid over white with its alpha.
uint32_t over_white(uint32_t component, uint32_t alpha) {
    // Alpha 255 keeps the component, alpha 0 gives white (255), and component 0 at alpha 128 gives
    // 32512 / 255 = 127.
    return (component * alpha + 255 * (255 - alpha) + 127) / 255;
}

} // namespace

std::vector<uint8_t> picture_item_from_rgba(const uint8_t* rgba, int32_t width, int32_t height,
                                            bool transparent) {
    // Each pixel takes two bytes and rows are padded to four bytes: width 3 gives ((3 + 1) / 2) *
    // 4 = 8.
    uint32_t row_bytes = ((uint32_t(width) + 1) / 2) * 4;
    std::vector<uint8_t> out;
    // Six header words come before the pixels: kind, the Transparent flag, the constant 16, width,
    // height and the pixel byte count.
    put_word(out, image_format::kItemPicture);
    put_word(out, transparent ? 1 : 0);
    put_word(out, 16);
    put_word(out, uint32_t(width));
    put_word(out, uint32_t(height));
    put_word(out, row_bytes * uint32_t(height));
    size_t first_pixel = out.size();
    // Zero-filled so the padding bytes at the end of odd-width rows stay zero.
    out.resize(first_pixel + size_t(row_bytes) * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = out.data() + first_pixel + size_t(row_bytes) * size_t(y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
            uint32_t a = p[3];
            // Packs red into bits 10 to 14, green into 5 to 9 and blue into 0 to 4, leaving bit 15
            // clear; the word is stored low byte first.
            uint16_t v =
                uint16_t(five_bits(over_white(p[0], a)) << 10 |
                         five_bits(over_white(p[1], a)) << 5 | five_bits(over_white(p[2], a)));
            row[size_t(x) * 2] = uint8_t(v);
            row[size_t(x) * 2 + 1] = uint8_t(v >> 8);
        }
    }
    return out;
}

std::vector<uint8_t> picture_item_from_png(const std::string& path, bool transparent) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw BuildError(path + ": not a readable PNG file (" + image.message + ")");
    // The size is checked right after the header is read, before any pixel buffer is allocated.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        png_image_free(&image);
        throw BuildError(path + ": a picture must be 1 to " + std::to_string(kMaxSide) +
                         " pixels wide and high");
    }
    // With PNG_FORMAT_RGBA, libpng converts any color type and bit depth to 8-bit RGBA, four bytes
    // per pixel; a stride of 0 means rows are packed.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        throw BuildError(path + ": cannot decode the PNG file (" + message + ")");
    }
    return picture_item_from_rgba(rgba.data(), int32_t(image.width), int32_t(image.height),
                                  transparent);
}

} // namespace imagebuild
