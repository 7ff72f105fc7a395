#include "runtime/objects/casing.h"

#include <array>

namespace rt {
namespace {

// The name folding table: identity except a-z and the Mac OS Roman lower-case
// letters of the upper half. Names in stored class tables were written on a
// Mac, so this folding stays even though strings use Windows-1252.
constexpr std::array<uint8_t, 256> make_name_fold() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<uint8_t>(c - 'a' + 'A');
    constexpr uint8_t pairs[][2] = {
        {0x87, 0xE7}, {0x88, 0xCB}, {0x89, 0xE5}, {0x8A, 0x80}, {0x8B, 0xCC}, {0x8C, 0x81},
        {0x8D, 0x82}, {0x8E, 0x83}, {0x8F, 0xE9}, {0x90, 0xE6}, {0x91, 0xE8}, {0x92, 0xEA},
        {0x93, 0xED}, {0x94, 0xEB}, {0x95, 0xEC}, {0x96, 0x84}, {0x97, 0xEE}, {0x98, 0xF1},
        {0x99, 0xEF}, {0x9A, 0x85}, {0x9B, 0xCD}, {0x9C, 0xF2}, {0x9D, 0xF4}, {0x9E, 0xF3},
        {0x9F, 0x86}, {0xBE, 0xAE}, {0xBF, 0xAF}, {0xCF, 0xCE}, {0xD8, 0xD9}, {0xF5, 0x49},
    };
    for (const auto& pair : pairs)
        table[pair[0]] = pair[1];
    return table;
}

constexpr std::array<uint8_t, 256> kNameFold = make_name_fold();

// Windows-1252 letters that have a case partner: the ASCII letters, the
// Latin-1 range C0-DE / E0-FE without the multiplication and division signs,
// and the four pairs placed in 80-9F.
constexpr std::array<uint8_t, 256> make_upper() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<uint8_t>(c - 'a' + 'A');
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7)
            table[c] = static_cast<uint8_t>(c - 0x20);
    }
    table[0x9A] = 0x8A; // s caron
    table[0x9C] = 0x8C; // oe ligature
    table[0x9E] = 0x8E; // z caron
    table[0xFF] = 0x9F; // y diaeresis
    return table;
}

constexpr std::array<uint8_t, 256> make_lower() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i);
    constexpr std::array<uint8_t, 256> upper = make_upper();
    for (int i = 0; i < 256; ++i) {
        if (upper[i] != i)
            table[upper[i]] = static_cast<uint8_t>(i);
    }
    return table;
}

constexpr std::array<uint8_t, 256> kUpper = make_upper();
constexpr std::array<uint8_t, 256> kLower = make_lower();

} // namespace

uint8_t fold_name_byte(uint8_t byte) {
    return kNameFold[byte];
}

int compare_names(std::string_view a, std::string_view b) {
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        uint8_t x = kNameFold[static_cast<uint8_t>(a[i])];
        uint8_t y = kNameFold[static_cast<uint8_t>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool names_equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compare_names(a, b) == 0;
}

uint8_t upper_byte(uint8_t byte) {
    return kUpper[byte];
}

uint8_t lower_byte(uint8_t byte) {
    return kLower[byte];
}

bool is_blank_byte(uint8_t byte) {
    return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0xA0;
}

} // namespace rt
