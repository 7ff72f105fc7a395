/*
 * Turns text bytes into code points as UTF-8, falling back to Windows-1252 byte by byte, and
 * converts Windows-1252 text to UTF-8. decode_text accepts only lead bytes C2..F4, checks each
 * continuation byte, and rejects overlong forms, surrogates and values above 0x10FFFF. On
 * rejection only the lead byte is consumed and mapped through cp1252_code_point, and the next
 * bytes are examined afresh. cp1252_to_utf8 chains cp1252_code_point with append_utf8.
 */
#include "platform/draw/text_decode.h"
#include "platform/draw/draw.h"

namespace platform {
namespace draw {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where undefined).
constexpr uint16_t k_cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

// Bytes outside 0x80..0x9F map to the same code point. Undefined table entries also return the
// byte itself, for example 0x81 gives 0x81.
uint32_t cp1252_code_point(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        uint16_t cp = k_cp1252_high[byte - 0x80];
        return cp ? cp : byte;
    }
    return byte;
}

// The encoding length follows the value's range. For example, 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::vector<uint32_t> decode_text(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t b = uint8_t(text[i]);
        // C0 and C1 are excluded because they only start overlong two-byte forms, and F5 and above
        // would exceed 0x10FFFF.
        size_t extra = b >= 0xF0 && b < 0xF5   ? 3
                       : b >= 0xE0 && b < 0xF0 ? 2
                       : b >= 0xC2 && b < 0xE0 ? 1
                                               : 0;
        // All continuation bytes must be present. A sequence cut off at the end, such as
        // "caf\xE9", falls back to giving 0xE9.
        if (extra > 0 && i + extra < text.size()) {
            // The shift keeps the lead byte's payload bits: 0x1F (5 bits) for two bytes, 0x0F for
            // three and 0x07 for four.
            uint32_t cp = b & (0x3Fu >> extra);
            bool valid = true;
            for (size_t k = 1; valid && k <= extra; ++k) {
                uint8_t c = uint8_t(text[i + k]);
                valid = (c & 0xC0) == 0x80;
                cp = (cp << 6) | (c & 0x3F);
            }
            // Two-byte forms need no range check because C0 and C1 were excluded above.
            bool shortest = extra == 1 ||
                            (extra == 2 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ||
                            (extra == 3 && cp >= 0x10000 && cp <= 0x10FFFF);
            if (valid && shortest) {
                out.push_back(cp);
                i += extra + 1;
                continue;
            }
        }
        out.push_back(cp1252_code_point(b));
        ++i;
    }
    return out;
}

} // namespace draw

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    for (char c : text)
        draw::append_utf8(out, draw::cp1252_code_point(uint8_t(c)));
    return out;
}

} // namespace platform
