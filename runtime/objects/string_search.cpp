// Searching in Strings: InStr (case-insensitive) and InStrB (exact bytes,
// Boyer-Moore for long patterns over long texts).
#include <cstring>
#include <vector>

#include "runtime/objects/string_internal.h"

namespace rt {
namespace {

// Patterns longer than this, over more candidate positions than
// kBoyerMooreMinCandidates, are searched with Boyer-Moore.
constexpr size_t kBoyerMooreMinPattern = 5;
constexpr size_t kBoyerMooreMinCandidates = 81;

bool equal_ignoring_case(const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (upper_byte(a[i]) != upper_byte(b[i]))
            return false;
    }
    return true;
}

// The good-suffix shift for each mismatch position of `pattern`: how far the
// pattern may move when pattern[i + 1 ..] matched and pattern[i] did not.
std::vector<size_t> good_suffix_shifts(const uint8_t* pattern, size_t m) {
    std::vector<size_t> shift(m + 1, 0);
    std::vector<size_t> border(m + 1, 0);
    size_t i = m;
    size_t j = m + 1;
    border[i] = j;
    while (i > 0) {
        while (j <= m && pattern[i - 1] != pattern[j - 1]) {
            if (shift[j] == 0)
                shift[j] = j - i;
            j = border[j];
        }
        --i;
        --j;
        border[i] = j;
    }
    j = border[0];
    for (i = 0; i <= m; ++i) {
        if (shift[i] == 0)
            shift[i] = j;
        if (i == j)
            j = border[j];
    }
    return shift;
}

size_t boyer_moore(std::string_view text, std::string_view find, size_t from) {
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    const auto* p = reinterpret_cast<const uint8_t*>(find.data());
    const size_t n = text.size();
    const size_t m = find.size();
    size_t last[256];
    for (size_t& entry : last)
        entry = m; // "not in pattern": shift past the mismatching byte
    for (size_t k = 0; k + 1 < m; ++k)
        last[p[k]] = m - 1 - k;
    const std::vector<size_t> good = good_suffix_shifts(p, m);

    size_t pos = from;
    while (pos + m <= n) {
        size_t i = m;
        while (i > 0 && p[i - 1] == t[pos + i - 1])
            --i;
        if (i == 0)
            return pos;
        // Bad-character rule: align the text byte with its last occurrence
        // in the pattern left of the mismatch (at least one step).
        const size_t bad_byte = last[t[pos + i - 1]];
        const size_t bad = bad_byte > m - i ? bad_byte - (m - i) : 1;
        const size_t suffix = good[i];
        pos += bad > suffix ? bad : suffix;
    }
    return std::string_view::npos;
}

} // namespace

size_t find_ignoring_case(std::string_view text, std::string_view find, size_t from) {
    if (from > text.size() || text.size() - from < find.size())
        return std::string_view::npos;
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    const auto* p = reinterpret_cast<const uint8_t*>(find.data());
    if (find.empty())
        return from;
    const uint8_t first = upper_byte(p[0]);
    for (size_t pos = from; pos + find.size() <= text.size(); ++pos) {
        if (upper_byte(t[pos]) == first && equal_ignoring_case(t + pos, p, find.size()))
            return pos;
    }
    return std::string_view::npos;
}

size_t find_bytes(std::string_view text, std::string_view find, size_t from) {
    if (from > text.size() || text.size() - from < find.size())
        return std::string_view::npos;
    const size_t candidates = text.size() - from - find.size() + 1;
    if (find.size() >= kBoyerMooreMinPattern && candidates >= kBoyerMooreMinCandidates)
        return boyer_moore(text, find, from);
    return text.find(find, from);
}

int32_t instr_position(int32_t start, std::string_view s, std::string_view find,
                       size_t (*search)(std::string_view, std::string_view, size_t)) {
    if (s.empty())
        return 0;
    if (find.empty())
        return start;
    const int64_t from = start > 1 ? int64_t{start} - 1 : 0;
    if (from >= static_cast<int64_t>(s.size()))
        return 0;
    const size_t pos = search(s, find, static_cast<size_t>(from));
    return pos == std::string_view::npos ? 0 : static_cast<int32_t>(pos + 1);
}

} // namespace rt

using rt::String;

extern "C" {

// Position (from 1) of `find` in `s` at or after `start`, ignoring case; 0
// when absent. An empty `find` gives `start` unchanged.
int32_t StringInStr(int32_t start, String* s, String* find) {
    return rt::instr_position(start, rt::string_view_of(s), rt::string_view_of(find),
                              rt::find_ignoring_case);
}

// The same with exact bytes.
int32_t StringInStrB(int32_t start, String* s, String* find) {
    return rt::instr_position(start, rt::string_view_of(s), rt::string_view_of(find),
                              rt::find_bytes);
}

} // extern "C"
