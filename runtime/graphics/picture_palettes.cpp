// The colour tables of off-screen pictures of 1, 4 and 8 bits.
#include "runtime/graphics/picture_internal.h"

namespace rt::graphics {
namespace {

using platform::rgb;

const platform::Color kFourBitColours[16] = {
    rgb(255, 255, 255), rgb(252, 243, 5),   rgb(255, 100, 2), rgb(221, 8, 6),
    rgb(242, 8, 132),   rgb(70, 0, 165),    rgb(0, 0, 212),   rgb(2, 171, 234),
    rgb(31, 183, 20),   rgb(0, 100, 17),    rgb(86, 44, 5),   rgb(144, 113, 58),
    rgb(192, 192, 192), rgb(128, 128, 128), rgb(64, 64, 64),  rgb(0, 0, 0),
};

// The 6 x 6 x 6 cube from white down to black in steps of 51, then ramps
// of red, green, blue and grey through the ten levels the cube lacks.
std::vector<platform::Color> eight_bit_palette() {
    std::vector<platform::Color> out;
    for (int r = 5; r >= 0; --r)
        for (int g = 5; g >= 0; --g)
            for (int b = 5; b >= 0; --b)
                out.push_back(rgb(uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)));
    const uint8_t kLevels[10] = {238, 221, 187, 170, 136, 119, 85, 68, 34, 17};
    for (uint8_t v : kLevels)
        out.push_back(rgb(v, 0, 0));
    for (uint8_t v : kLevels)
        out.push_back(rgb(0, v, 0));
    for (uint8_t v : kLevels)
        out.push_back(rgb(0, 0, v));
    for (uint8_t v : kLevels)
        out.push_back(rgb(v, v, v));
    return out;
}

} // namespace

std::vector<platform::Color> offscreen_palette(int32_t depth) {
    switch (depth) {
    case 1:
        return {rgb(255, 255, 255), rgb(0, 0, 0)};
    case 4:
        return {std::begin(kFourBitColours), std::end(kFourBitColours)};
    case 8:
        return eight_bit_palette();
    default:
        return {};
    }
}

} // namespace rt::graphics
