// Taking Strings apart by byte position: Left, Right, Mid, Len, Asc, Chr and
// the casing copies.
#include <cstring>

#include "runtime/objects/string_internal.h"

namespace rt {

String* substring(String* s, int32_t offset, int32_t count) {
    if (!s || count <= 0)
        return nullptr;
    if (offset == 0 && count >= s->length)
        return retain_string(s);
    return make_string(string_view_of(s).substr(offset, count));
}

String* map_bytes(String* s, uint8_t (*map)(uint8_t)) {
    if (!s)
        return nullptr;
    String* copy = alloc_string(s->length);
    if (!copy)
        return nullptr;
    const uint8_t* from = s->text + 1;
    uint8_t* to = string_bytes(copy);
    for (int32_t i = 0; i < s->length; ++i)
        to[i] = map(from[i]);
    return copy;
}

} // namespace rt

using rt::String;

extern "C" {

String* StringLeft(String* s, int32_t n) {
    return rt::substring(s, 0, n);
}

String* StringRight(String* s, int32_t n) {
    const int32_t length = rt::length_of(s);
    if (n <= 0)
        return nullptr;
    if (n >= length)
        return rt::retain_string(s);
    return rt::substring(s, length - n, n);
}

// From `start` (from 1; below 1 counts as 1) to the end.
String* StringMid2(String* s, int32_t start) {
    const int32_t length = rt::length_of(s);
    if (start < 1)
        start = 1;
    if (start > length)
        return nullptr;
    return rt::substring(s, start - 1, length - start + 1);
}

// `n` bytes from `start` (from 1). A start below 1 takes the missing bytes
// off `n`, so Mid(s, 0, 3) gives the first two bytes; `n` is cut at the end.
String* StringMid3(String* s, int32_t start, int32_t n) {
    const int64_t length = rt::length_of(s);
    int64_t first = start;
    int64_t count = n;
    if (first < 1) {
        count -= 1 - first;
        first = 1;
    }
    if (first > length || count <= 0)
        return nullptr;
    if (count > length - first + 1)
        count = length - first + 1;
    return rt::substring(s, static_cast<int32_t>(first - 1), static_cast<int32_t>(count));
}

int32_t StringLen(String* s) {
    return rt::length_of(s);
}

int32_t StringAsc(String* s) {
    return rt::length_of(s) > 0 ? s->text[1] : 0;
}

String* StringChr(int32_t code) {
    const char byte = static_cast<char>(code & 0xFF);
    return rt::make_string(std::string_view(&byte, 1));
}

String* StringUCase(String* s) {
    return rt::map_bytes(s, rt::upper_byte);
}

String* StringLCase(String* s) {
    return rt::map_bytes(s, rt::lower_byte);
}

} // extern "C"
