// The collation order of Windows-1252 used by RuntimeStringCompare and
// StringStrCompare. Each byte has a primary weight (which character), a
// secondary weight (which accent) and a tertiary weight (which case); the
// ligatures expand to two letters. Texts compare by all primary weights
// first, then all secondary weights, then all tertiary weights.
#include <array>
#include <cstring>

#include "runtime/objects/string_internal.h"

namespace rt {
namespace {

struct Element {
    uint16_t primary;
    uint8_t secondary;
    uint8_t tertiary;
};

struct ByteWeights {
    Element first;
    uint16_t second_primary; // 0 unless the byte expands to two letters
};

// Secondary weights.
enum Accent : uint8_t {
    kPlain,
    kAcute,
    kGrave,
    kCircumflex,
    kDiaeresis,
    kTilde,
    kRing,
    kCedilla,
    kStroke,
    kCaron,
    kOrdinal,
    kHook,
    kLigature,
    kVariant
};

// Symbols in collation order, before the digits and letters.
constexpr uint8_t kSymbols[] = {
    0x5F, 0x2D, 0xAD, 0x96, 0x97, 0x2C, 0x3B, 0x3A, 0x21, 0xA1, 0x3F, 0xBF, 0x2E, 0x85, 0xB7, 0x27,
    0x91, 0x92, 0x82, 0x22, 0x93, 0x94, 0x84, 0xAB, 0xBB, 0x8B, 0x9B, 0x28, 0x29, 0x5B, 0x5D, 0x7B,
    0x7D, 0xA7, 0xB6, 0x40, 0x2A, 0x2F, 0x5C, 0x26, 0x23, 0x25, 0x89, 0x86, 0x87, 0x95, 0x60, 0xB4,
    0x88, 0x5E, 0xA8, 0xB8, 0x98, 0xAF, 0xB0, 0xA9, 0xAE, 0x2B, 0xB1, 0x3C, 0x3D, 0x3E, 0xAC, 0x7C,
    0xA6, 0x7E, 0xA4, 0xA2, 0x24, 0xA3, 0xA5, 0x80, 0xBC, 0xBD, 0xBE, 0xD7, 0xF7, 0x99,
};

// Lower-case accented letters (their capitals follow through upper_byte).
struct AccentedLetter {
    uint8_t byte;
    char base;
    Accent accent;
};
constexpr AccentedLetter kAccented[] = {
    {0xE1, 'a', kAcute},      {0xE0, 'a', kGrave},      {0xE2, 'a', kCircumflex},
    {0xE4, 'a', kDiaeresis},  {0xE3, 'a', kTilde},      {0xE5, 'a', kRing},
    {0xAA, 'a', kOrdinal},    {0xE7, 'c', kCedilla},    {0xF0, 'd', kStroke},
    {0xE9, 'e', kAcute},      {0xE8, 'e', kGrave},      {0xEA, 'e', kCircumflex},
    {0xEB, 'e', kDiaeresis},  {0x83, 'f', kHook},       {0xED, 'i', kAcute},
    {0xEC, 'i', kGrave},      {0xEE, 'i', kCircumflex}, {0xEF, 'i', kDiaeresis},
    {0xF1, 'n', kTilde},      {0xF3, 'o', kAcute},      {0xF2, 'o', kGrave},
    {0xF4, 'o', kCircumflex}, {0xF6, 'o', kDiaeresis},  {0xF5, 'o', kTilde},
    {0xF8, 'o', kStroke},     {0xBA, 'o', kOrdinal},    {0x9A, 's', kCaron},
    {0xFA, 'u', kAcute},      {0xF9, 'u', kGrave},      {0xFB, 'u', kCircumflex},
    {0xFC, 'u', kDiaeresis},  {0xFD, 'y', kAcute},      {0xFF, 'y', kDiaeresis},
    {0x9E, 'z', kCaron},
};

struct Ligature {
    uint8_t byte;
    char first;
    char second;
};
constexpr Ligature kLigatures[] = {{0xE6, 'a', 'e'}, {0x9C, 'o', 'e'}, {0xDF, 's', 's'}};

bool is_control(int b) {
    return b < 0x09 || (b > 0x0D && b < 0x20) || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F ||
           b == 0x90 || b == 0x9D;
}

uint8_t case_of(uint8_t byte) {
    return lower_byte(byte) != byte ? 1 : 0;
}

struct Table {
    std::array<ByteWeights, 256> weights{};
    std::array<bool, 256> assigned{};

    void set(uint8_t byte, uint16_t primary, uint8_t secondary, uint16_t second_primary = 0) {
        weights[byte] = {{primary, secondary, case_of(byte)}, second_primary};
        assigned[byte] = true;
    }

    // The byte and its capital, when it has one.
    void set_letter(uint8_t byte, uint16_t primary, uint8_t secondary, uint16_t second = 0) {
        set(byte, primary, secondary, second);
        if (upper_byte(byte) != byte)
            set(upper_byte(byte), primary, secondary, second);
    }

    Table() {
        uint16_t next = 1;
        for (int b = 0; b < 256; ++b) {
            if (is_control(b))
                set(static_cast<uint8_t>(b), next++, kPlain);
        }
        for (uint8_t b : {0x09, 0x0A, 0x0B, 0x0C, 0x0D})
            set(b, next++, kPlain);
        set(0x20, next, kPlain);
        set(0xA0, next++, kVariant);
        for (uint8_t b : kSymbols)
            set(b, next++, kPlain);
        uint16_t digit[10];
        for (int d = 0; d < 10; ++d) {
            digit[d] = next++;
            set(static_cast<uint8_t>('0' + d), digit[d], kPlain);
        }
        set(0xB9, digit[1], kOrdinal);
        set(0xB2, digit[2], kOrdinal);
        set(0xB3, digit[3], kOrdinal);
        uint16_t letter[26];
        for (int l = 0; l < 26; ++l) {
            letter[l] = next++;
            set_letter(static_cast<uint8_t>('a' + l), letter[l], kPlain);
        }
        for (const AccentedLetter& a : kAccented)
            set_letter(a.byte, letter[a.base - 'a'], a.accent);
        for (const Ligature& lig : kLigatures)
            set_letter(lig.byte, letter[lig.first - 'a'], kLigature, letter[lig.second - 'a']);
        set_letter(0xFE, next++, kPlain); // thorn sorts after z
        set(0xB5, next++, kPlain);        // micro sign
        for (int b = 0; b < 256; ++b) {
            if (!assigned[b])
                set(static_cast<uint8_t>(b), next++, kPlain);
        }
    }
};

const Table& table() {
    static const Table instance;
    return instance;
}

// Walks the collation elements of a text, expanding ligatures.
class Elements {
  public:
    Elements(std::string_view text, const Table& table)
        : m_bytes(reinterpret_cast<const uint8_t*>(text.data())), m_size(text.size()),
          m_table(table) {}

    bool next(Element& element) {
        if (m_pending) {
            element = m_second;
            m_pending = false;
            return true;
        }
        if (m_index == m_size)
            return false;
        const ByteWeights& w = m_table.weights[m_bytes[m_index++]];
        element = w.first;
        if (w.second_primary) {
            m_second = {w.second_primary, w.first.secondary, w.first.tertiary};
            m_pending = true;
        }
        return true;
    }

  private:
    const uint8_t* m_bytes;
    size_t m_size;
    const Table& m_table;
    size_t m_index = 0;
    bool m_pending = false;
    Element m_second{};
};

int weight_of(const Element& e, int level) {
    return level == 0 ? e.primary : level == 1 ? e.secondary : e.tertiary;
}

// Compares the two texts at one level; a text that ends first is smaller.
int compare_level(std::string_view a, std::string_view b, int level) {
    const Table& t = table();
    Elements x(a, t);
    Elements y(b, t);
    Element ex{};
    Element ey{};
    for (;;) {
        const bool has_x = x.next(ex);
        const bool has_y = y.next(ey);
        if (!has_x || !has_y)
            return has_x == has_y ? 0 : (has_x ? 1 : -1);
        const int wx = weight_of(ex, level);
        const int wy = weight_of(ey, level);
        if (wx != wy)
            return wx < wy ? -1 : 1;
    }
}

} // namespace

int collate(std::string_view a, std::string_view b, bool ignore_case) {
    const int levels = ignore_case ? 2 : 3;
    for (int level = 0; level < levels; ++level) {
        if (int order = compare_level(a, b, level))
            return order;
    }
    return 0;
}

} // namespace rt

using rt::String;

extern "C" {

// -1, 0 or 1 as `a` sorts before, with or after `b`, ignoring case.
int32_t RuntimeStringCompare(String* a, String* b) {
    if (a == b)
        return 0;
    return rt::collate(rt::string_view_of(a), rt::string_view_of(b), true);
}

// Mode 0 compares bytes; any other mode compares in collation order with
// case. Returns -1, 0 or 1.
int32_t StringStrCompare(String* a, String* b, int32_t mode) {
    const std::string_view x = rt::string_view_of(a);
    const std::string_view y = rt::string_view_of(b);
    if (mode != 0)
        return rt::collate(x, y, false);
    const size_t common = x.size() < y.size() ? x.size() : y.size();
    if (int order = std::memcmp(x.data(), y.data(), common))
        return order < 0 ? -1 : 1;
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

} // extern "C"
