// Trimming spaces and tabs, and title casing.
#include "runtime/objects/string_internal.h"

namespace rt {
namespace {

bool is_trimmed(char c) {
    return c == ' ' || c == '\t';
}

// The part of `s` left after removing spaces and tabs at the chosen ends;
// `s` itself when nothing is removed.
String* trim(String* s, bool front, bool back) {
    const std::string_view text = string_view_of(s);
    size_t begin = 0;
    size_t end = text.size();
    while (front && begin < end && is_trimmed(text[begin]))
        ++begin;
    while (back && end > begin && is_trimmed(text[end - 1]))
        --end;
    return substring(s, static_cast<int32_t>(begin), static_cast<int32_t>(end - begin));
}

} // namespace
} // namespace rt

using rt::String;

extern "C" {

String* runTrim(String* s) {
    return rt::trim(s, true, true);
}
String* runLTrim(String* s) {
    return rt::trim(s, true, false);
}
String* runRTrim(String* s) {
    return rt::trim(s, false, true);
}

// A copy with the first letter of every word upper-cased and the other
// letters lower-cased; words are separated by blanks.
String* StringTitleCase(String* s) {
    String* copy = rt::map_bytes(s, rt::lower_byte);
    if (!copy)
        return nullptr;
    uint8_t* bytes = rt::string_bytes(copy);
    bool word_start = true;
    for (int32_t i = 0; i < copy->length; ++i) {
        if (word_start)
            bytes[i] = rt::upper_byte(bytes[i]);
        word_start = rt::is_blank_byte(bytes[i]);
    }
    return copy;
}

} // extern "C"
