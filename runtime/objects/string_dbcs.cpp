// The double-byte variants of the string functions. The runtime's code page,
// Windows-1252, has no lead bytes, so every character is one byte and these
// behave exactly like the plain functions; only Chr makes two bytes for codes
// above 255, and Asc reads one byte.
#include "runtime/objects/string_internal.h"

using rt::String;

extern "C" {

String* StringDBCSLeft(String* s, int32_t n) {
    return StringLeft(s, n);
}
String* StringDBCSRight(String* s, int32_t n) {
    return StringRight(s, n);
}
String* StringDBCSMid2(String* s, int32_t start) {
    return StringMid2(s, start);
}
String* StringDBCSMid3(String* s, int32_t start, int32_t n) {
    return StringMid3(s, start, n);
}
int32_t StringDBCSLen(String* s) {
    return StringLen(s);
}

int32_t StringDBCSInStr(int32_t start, String* s, String* find) {
    return StringInStr(start, s, find);
}

int32_t StringDBCSAsc(String* s) {
    return StringAsc(s);
}

// One byte for codes below 256, else the high byte then the low byte.
String* StringDBCSChr(int32_t code) {
    if (code < 256)
        return StringChr(code);
    const char bytes[2] = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
    return rt::make_string(std::string_view(bytes, 2));
}

} // extern "C"
