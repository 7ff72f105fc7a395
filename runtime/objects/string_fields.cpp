// Fields and replacement: NthField, CountFields, Replace and ReplaceAll.
#include <new>
#include <string>

#include "runtime/objects/string_internal.h"

namespace rt {
namespace {

using Search = size_t (*)(std::string_view, std::string_view, size_t);

// A separator none of whose bytes has a case partner can be searched for
// byte by byte; any other is matched ignoring case.
Search separator_search(std::string_view separator) {
    for (char c : separator) {
        const auto byte = static_cast<uint8_t>(c);
        if (upper_byte(byte) != byte || lower_byte(byte) != byte)
            return find_ignoring_case;
    }
    return find_bytes;
}

// `s` with the first (or every) occurrence of `find` replaced, matching
// case-insensitively and resuming after each replaced occurrence.
String* replace(String* s, String* find, String* replacement, bool every) {
    const std::string_view text = string_view_of(s);
    const std::string_view pattern = string_view_of(find);
    if (text.empty())
        return nullptr;
    if (pattern.empty())
        return retain_string(s);
    size_t pos = find_ignoring_case(text, pattern, 0);
    if (pos == std::string_view::npos)
        return retain_string(s);
    const std::string_view with = string_view_of(replacement);
    std::string result;
    try {
        size_t done = 0;
        while (pos != std::string_view::npos) {
            result.append(text.substr(done, pos - done));
            result.append(with);
            done = pos + pattern.size();
            if (!every)
                break;
            pos = find_ignoring_case(text, pattern, done);
        }
        result.append(text.substr(done));
    } catch (const std::bad_alloc&) {
        return nullptr; // no room for the text: the result is ""
    }
    return make_string(result);
}

} // namespace
} // namespace rt

using rt::String;

extern "C" {

// Field `n` (from 1) of `s`, fields being separated by `separator`; "" when
// `s` has fewer fields.
String* StringNthField(String* s, String* separator, int32_t n) {
    const std::string_view text = rt::string_view_of(s);
    const std::string_view sep = rt::string_view_of(separator);
    if (text.empty() || sep.empty() || n <= 0)
        return nullptr;
    const rt::Search search = rt::separator_search(sep);
    size_t begin = 0;
    for (int32_t field = 1; field < n; ++field) {
        const size_t end = search(text, sep, begin);
        if (end == std::string_view::npos)
            return nullptr;
        begin = end + sep.size();
    }
    size_t end = search(text, sep, begin);
    if (end == std::string_view::npos)
        end = text.size();
    return rt::substring(s, static_cast<int32_t>(begin), static_cast<int32_t>(end - begin));
}

// Number of fields: 0 for an empty `s`, 1 for an empty separator, else one
// more than the separators found (ignoring case, not overlapping).
int32_t StringCountFields(String* s, String* separator) {
    const std::string_view text = rt::string_view_of(s);
    const std::string_view sep = rt::string_view_of(separator);
    if (text.empty())
        return 0;
    if (sep.empty())
        return 1;
    int32_t count = 1;
    size_t pos = rt::find_ignoring_case(text, sep, 0);
    while (pos != std::string_view::npos) {
        ++count;
        pos = rt::find_ignoring_case(text, sep, pos + sep.size());
    }
    return count;
}

String* StringReplace(String* s, String* find, String* replacement) {
    return rt::replace(s, find, replacement, false);
}

String* StringReplaceAll(String* s, String* find, String* replacement) {
    return rt::replace(s, find, replacement, true);
}

} // extern "C"
