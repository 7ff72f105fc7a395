#include "platform/sdl/sdl_scale.h"

#include <algorithm>
#include <cstdlib>

namespace platform::sdl {

namespace {

// A whole number 1..max_scale, or 0 when the text is anything else.
int parse_scale(const char* text) {
    if (!text || *text < '0' || *text > '9')
        return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > max_scale)
        return 0;
    return int(value);
}

} // namespace

int choose_scale(int width, int height, const char* setting) {
    if (int chosen = parse_scale(setting))
        return chosen;
    int fit = std::min(width / design_width, height / design_height);
    return std::clamp(fit, 1, max_scale);
}

} // namespace platform::sdl
