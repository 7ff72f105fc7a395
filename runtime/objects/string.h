// The String value and the string functions.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/objects/casing.h"

namespace rt {

// One String value; nil is the empty string.
struct String {
    int32_t refs;
    uint8_t* text; // text[0] length prefix (capped at 255), text[1..length], NUL
    uint32_t buffer_size;
    int32_t length;
};
static_assert(sizeof(String) == 16);

// The bytes of `s` (nil gives an empty view).
inline std::string_view string_view_of(const String* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s->text) + 1, s->length)
             : std::string_view();
}

} // namespace rt
