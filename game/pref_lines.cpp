/*
 * Converts preference lines to values and back. integer_value accepts only the spelling
 * integer_text produces, and LineReader reads one value per line, recording any read made past the
 * end.
 */
#include "game/pref_lines.h"

namespace game {
namespace {

// StringStr writes plain decimal text up to this magnitude.
constexpr int32_t kPlainDecimalLimit = 1000000;

// The bytes of a String (nil is empty).
struct Bytes {
    const uint8_t* data;
    int32_t length;
};

Bytes bytes_of(String* s) {
    if (!s || s->length <= 0 || !s->text)
        return {nullptr, 0};
    // The bytes begin one past s->text and run for s->length.
    return {s->text + 1, s->length};
}

bool is_digit(uint8_t c) {
    return c >= '0' && c <= '9';
}

} // namespace

String* Bool2Str(bool value) {
    return value ? "on"_text : "off"_text;
}

bool Str2Bool(String* text) {
    return same_text(text, "on"_text) || same_text(text, "true"_text);
}

String* integer_text(int32_t value) {
    // For example, 1000000 goes through StringStr, while 1000001 is formatted with the "0"
    // pattern.
    if (value >= -kPlainDecimalLimit && value <= kPlainDecimalLimit)
        return StringStr(IntToFP(value));
    return StringFormat(IntToFP(value), "0"_text);
}

bool integer_value(String* line, int32_t& value) {
    const Bytes b = bytes_of(line);
    int32_t i = 0;
    if (b.length > 0 && b.data[0] == '-')
        i = 1;
    const int32_t digits = b.length - i;
    if (digits < 1 || digits > 10)
        return false;
    // For example, "007" and "-0" fail here, while "0" and "-7" go on.
    if (b.data[i] == '0' && (digits > 1 || i == 1))
        return false; // leading zeros and "-0" are not the game's spelling
    for (int32_t k = i; k < b.length; ++k) {
        if (!is_digit(b.data[k]))
            return false;
    }
    // Ten digits can still overflow 32 bits, as 9999999999 does, and this range check rejects it.
    const double number = StringVal(line);
    if (number < -2147483648.0 || number > 2147483647.0)
        return false;
    value = FPToInt(number);
    return true;
}

String* LineReader::next_line() {
    if (at_end()) {
        // read_int then gets nil, whose empty bytes integer_value rejects.
        m_ran_out = true;
        return nullptr;
    }
    return TextInputStreamReadLine(m_stream);
}

bool LineReader::read_int(int32_t& value, int32_t low, int32_t high) {
    Str line = Str::adopt(next_line());
    int32_t number;
    if (!integer_value(line.get(), number) || number < low || number > high)
        return false;
    value = number;
    return true;
}

bool LineReader::read_bool(bool& value) {
    // Any line found counts as a value, so read_bool fails only past the end.
    if (at_end()) {
        m_ran_out = true;
        return false;
    }
    Str line = Str::adopt(TextInputStreamReadLine(m_stream));
    value = Str2Bool(line.get());
    return true;
}

} // namespace game
