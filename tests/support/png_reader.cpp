/*
 * Opens the file with libpng's simplified API, which fills in width and height. Setting
 * PNG_FORMAT_RGB before finishing makes libpng convert any input to three bytes per pixel.
 */
#include "png_reader.h"

#include <png.h>

namespace test_support {

std::vector<uint8_t> read_rgb(const std::string& path, int32_t& width, int32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    width = int32_t(image.width);
    height = int32_t(image.height);
    return rgb;
}

} // namespace test_support
