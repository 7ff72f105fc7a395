// Name comparison of the window module: letters compare without regard to
// case (ASCII folding, like property and control names in descriptions).
#pragma once

#include <cstdint>
#include <string_view>

namespace rt::ui {

inline uint8_t fold(uint8_t c) {
    return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c;
}

inline bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold(uint8_t(a[i])) != fold(uint8_t(b[i])))
            return false;
    }
    return true;
}

} // namespace rt::ui
