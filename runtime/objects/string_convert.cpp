// Numbers to and from text: Val, Str, Hex, Oct and their locale forms.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "runtime/objects/format_number.h"
#include "runtime/objects/string_internal.h"

namespace rt {
namespace {

// The fixed separators of the runtime's number locale.
constexpr char kDecimalSeparator = '.';
constexpr char kThousandsSeparator = ',';

bool is_c_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The value of one digit byte in the radix forms; -1 when the byte is no
// digit of that radix. Hexadecimal takes every letter, as values 10 to 35:
// "&hG" is 16, the way stored texts have always been read.
int radix_digit(char c, int radix) {
    if (radix == 16) {
        if (is_digit(c))
            return c - '0';
        if (c >= 'A' && c <= 'Z')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 10;
        return -1;
    }
    if (c >= '0' && c < '0' + radix)
        return c - '0';
    return -1;
}

// "&b", "&h" and "&o" numbers: every accepted digit byte is taken, every
// other byte is skipped; the value wraps as a 32-bit integer.
double radix_value(std::string_view text) {
    int radix;
    switch (text[1]) {
    case 'B':
    case 'b':
        radix = 2;
        break;
    case 'H':
    case 'h':
        radix = 16;
        break;
    case 'O':
    case 'o':
        radix = 8;
        break;
    default:
        return 0;
    }
    uint32_t value = 0;
    for (char c : text.substr(2)) {
        const int digit = radix_digit(c, radix);
        if (digit >= 0)
            value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

// The longest decimal number at the start of `text` after white space, read
// as the C conversion "%lf" reads one: sign, digits with an optional ".", an
// optional exponent. Text that does not start with a number gives 0.
double decimal_value(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && is_c_space(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && is_digit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j]))
                ++j;
            end = j;
        }
    }
    double value = 0;
    const char* first = text.data() + start;
    const auto result = std::from_chars(first, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero, as strtod does.
        const std::string_view mantissa = text.substr(start, end - start);
        const size_t e = mantissa.find_first_of("eE");
        const bool tiny =
            e != std::string_view::npos && mantissa.size() > e + 1 && mantissa[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

// Shortest text of `x` in the runtime's number form: fixed with up to seven
// decimals for 1e-5 <= |x| <= 1e6 and zero, the C exponent form otherwise.
std::string number_text(double x) {
    if (x == 0)
        x = 0; // -0 prints as 0
    char buffer[512];
    const double magnitude = std::fabs(x);
    if (x == 0 || (magnitude >= 1e-5 && magnitude <= 1e6)) {
        std::snprintf(buffer, sizeof buffer, "%.*f", 7, x);
        std::string text = buffer;
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", 6, x);
    return buffer;
}

String* unsigned_text(uint32_t value, int radix) {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, radix);
    for (char* c = buffer; c != result.ptr; ++c) {
        if (*c >= 'a' && *c <= 'z')
            *c = static_cast<char>(*c - 'a' + 'A');
    }
    return make_string(std::string_view(buffer, result.ptr - buffer));
}

} // namespace
} // namespace rt

using rt::String;

extern "C" {

// The number at the start of `s`: "&b", "&h" or "&o" radix forms, otherwise a
// decimal number; 0 when there is none.
double StringVal(String* s) {
    const std::string_view text = rt::string_view_of(s);
    if (text.size() > 1 && text[0] == '&')
        return rt::radix_value(text);
    return rt::decimal_value(text);
}

String* StringStr(double x) {
    return rt::make_string(rt::number_text(x));
}

// `x` formatted with a picture such as "#,##0.00" (see format_number).
String* StringFormat(double x, String* format) {
    try {
        return rt::make_string(rt::format_number(x, rt::string_view_of(format)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// StringStr with the locale's decimal separator in place of the first ".".
String* runCStr(double x) {
    std::string text = rt::number_text(x);
    const size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = rt::kDecimalSeparator;
    return rt::make_string(text);
}

// The inverse of runCStr: thousands separators dropped, the decimal
// separator read as ".".
double runCDbl(String* s) {
    std::string text;
    for (char c : rt::string_view_of(s)) {
        if (c == rt::kThousandsSeparator)
            continue;
        text.push_back(c == rt::kDecimalSeparator ? '.' : c);
    }
    if (text.size() > 1 && text[0] == '&')
        return rt::radix_value(text);
    return rt::decimal_value(text);
}

// Upper-case hexadecimal digits of the value as an unsigned 32-bit number.
String* RuntimeHex(int32_t value) {
    return rt::unsigned_text(static_cast<uint32_t>(value), 16);
}

// Octal digits of the value as an unsigned 32-bit number.
String* RuntimeOct(int32_t value) {
    return rt::unsigned_text(static_cast<uint32_t>(value), 8);
}

} // extern "C"
