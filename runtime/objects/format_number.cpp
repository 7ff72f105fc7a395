/*
 * Formats a double through a picture string. format_number picks a section: the second for a
 * negative value when there are at least two, the third for zero when there are at least three,
 * otherwise the first. parse splits that section into integer, fraction and exponent parts,
 * keeping escaped characters as pairs. format_section scales by 100 per '%', rounds through
 * snprintf into integer and fraction digit strings, pads and trims them by the '0' placeholders,
 * and then hands them to emit_integer, emit_fraction and exponent_text, which walk the parts in
 * order. No state is shared between calls.
 */
#include "runtime/objects/format_number.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace rt {
namespace {

// Fraction digits beyond this many are always zero for a double.
constexpr int kMaxPrecision = 400;

// One section of a picture, split into its parts.
struct Picture {
    std::string integer;  // placeholders and literals before the point
    std::string fraction; // after the point, up to the exponent
    std::string exponent; // after the e or E
    bool has_point = false;
    bool has_exponent = false;
    char exponent_letter = 'e';
    bool grouped = false;
    bool has_sign = false;
    int percents = 0;
};

// Splits `format` at ";" outside escapes.
std::vector<std::string_view> sections_of(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t begin = 0;
    // A backslash skips the next character, so "\;" stays in its section with the backslash kept
    // for parse; a trailing ";" yields an empty last section.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '\\') {
            ++i;
        } else if (format[i] == ';') {
            sections.push_back(format.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    sections.push_back(format.substr(begin));
    return sections;
}

// Literal characters are kept as "\c" pairs so that the parts can be walked
// later without mistaking them for placeholders.
Picture parse(std::string_view section) {
    Picture picture;
    // Characters go to the part this points at. The switch to the fraction happens only from the
    // integer part, so a second '.' is kept as a literal, and only the first e or E starts the
    // exponent.
    std::string* part = &picture.integer;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            // A lone backslash at the end of the section is dropped.
            if (i + 1 < section.size()) {
                *part += '\\';
                *part += section[++i];
            }
        } else if (c == '.' && part == &picture.integer) {
            picture.has_point = true;
            part = &picture.fraction;
        } else if ((c == 'e' || c == 'E') && !picture.has_exponent) {
            picture.has_exponent = true;
            picture.exponent_letter = c;
            part = &picture.exponent;
        } else if (c == ',' && part == &picture.integer) {
            // The comma is not stored: grouping is applied while the digits are written, wherever
            // the comma stood in the integer part.
            picture.grouped = true;
        } else {
            if (c == '%')
                ++picture.percents;
            // A sign in the exponent belongs to the exponent, so it does not stop the automatic
            // leading '-'.
            if ((c == '+' || c == '-') && part != &picture.exponent)
                picture.has_sign = true;
            *part += c;
        }
    }
    return picture;
}

// Escaped pairs are skipped, so "\0" is not counted as a placeholder.
int count_of(const std::string& part, char wanted) {
    int count = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\\')
            ++i;
        else if (part[i] == wanted)
            ++count;
    }
    return count;
}

// Placeholders from the first '0' on must show a digit.
int forced_integer_digits(const std::string& part) {
    int placeholders = 0;
    int forced = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\\') {
            ++i;
        } else if (part[i] == '#' || part[i] == '0') {
            ++placeholders;
            if (part[i] == '0' && forced == 0)
                forced = -placeholders; // remember where the zeros begin
        }
    }
    // Counts the placeholders from the first '0' to the end. For "##0#", the first zero is
    // placeholder 3 of 4, so forced is -3 and the result is 4 - 3 + 1 = 2. With no '0' the result
    // is 0.
    return forced == 0 ? 0 : placeholders + forced + 1;
}

// Placeholders up to the last '0' must show a digit.
int forced_fraction_digits(const std::string& part) {
    int placeholders = 0;
    int forced = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\\') {
            ++i;
        } else if (part[i] == '#' || part[i] == '0') {
            ++placeholders;
            if (part[i] == '0')
                forced = placeholders;
        }
    }
    // The position of the last '0' among the placeholders: "0#0#" gives 3, and "##" gives 0.
    return forced;
}

// A sign placeholder: "+" shows either sign, "-" only a minus.
const char* sign_text(char placeholder, bool negative) {
    return negative ? "-" : (placeholder == '+' ? "+" : "");
}

// Writes the integer part: digits fill the placeholders from the right, the
// first placeholder takes every digit left over, literals stay in place.
void emit_integer(std::string& out, const std::string& part, const std::string& digits,
                  bool grouped, bool negative) {
    // Digits are counted from the right. For part "#0" and digits "1234", the first placeholder
    // (slot 1) writes "123" and the second (slot 0) writes "4". For "###" and digits "5", only the
    // last slot writes anything.
    const int placeholders = count_of(part, '#') + count_of(part, '0');
    int seen = 0;
    const int total = static_cast<int>(digits.size());
    auto emit_digit = [&](int index) { // index counts from the left of `digits`
        out += digits[index];
        const int from_right = total - 1 - index;
        // A comma follows each digit that has a multiple of three digits to its right: "1234567"
        // becomes "1,234,567".
        if (grouped && from_right > 0 && from_right % 3 == 0)
            out += ',';
    };
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '\\') {
            out += part[++i];
        } else if (c == '#' || c == '0') {
            const int slot_from_right = placeholders - 1 - seen;
            if (seen == 0) {
                for (int k = 0; k < total - slot_from_right; ++k)
                    emit_digit(k);
            } else if (slot_from_right < total) {
                emit_digit(total - 1 - slot_from_right);
            }
            ++seen;
        } else if (c == '+' || c == '-') {
            out += sign_text(c, negative);
        } else {
            out += c;
        }
    }
}

// Writes the fraction part: digits fill the placeholders from the left.
void emit_fraction(std::string& out, const std::string& part, const std::string& digits,
                   bool negative) {
    size_t next = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '\\') {
            out += part[++i];
        } else if (c == '#' || c == '0') {
            // Placeholders beyond the digits left after trimming write nothing.
            if (next < digits.size())
                out += digits[next++];
        } else if (c == '+' || c == '-') {
            out += sign_text(c, negative);
        } else {
            out += c;
        }
    }
}

// Rounds `value` (>= 0) to `decimals` places: the integer digits and the
// fraction digits.
void split_digits(double value, int decimals, std::string& integer, std::string& fraction) {
    const int precision = decimals < kMaxPrecision ? decimals : kMaxPrecision;
    // Up to 309 integer digits, the point and the decimals.
    char buffer[kMaxPrecision + 320];
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    const std::string text = buffer;
    const size_t point = text.find('.');
    integer = text.substr(0, point);
    // With zero decimals, "%.0f" prints no point, so the fraction is empty.
    fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(static_cast<size_t>(decimals), '0');
}

std::string exponent_text(int exponent, const std::string& part) {
    std::string out;
    bool sign_done = false;
    // The exponent digits are zero-padded to the number of '0' placeholders: exponent 3 with "00"
    // gives "03".
    const int forced = count_of(part, '0');
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < forced)
        digits.insert(0, forced - digits.size(), '0');
    bool digits_done = false;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '\\') {
            out += part[++i];
        } else if ((c == '+' || c == '-') && !sign_done) {
            // The first sign placeholder writes '-' for a negative exponent; for a non-negative
            // one it writes '+' only for "+". Later sign characters are kept as literals.
            if (exponent < 0 || c == '+')
                out += exponent < 0 ? '-' : '+';
            sign_done = true;
        } else if (c == '#' || c == '0') {
            // All the digits go out at the first placeholder and later placeholders write nothing.
            // A negative exponent still gets its '-' here when no sign placeholder came first:
            // "00" with -5 gives "-05".
            if (!digits_done) {
                if (!sign_done && exponent < 0)
                    out += '-';
                out += digits;
                digits_done = true;
                sign_done = true;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string format_section(double x, bool negative, bool auto_sign, const Picture& picture) {
    double value = std::fabs(x);
    for (int i = 0; i < picture.percents; ++i)
        value *= 100;
    // Scaling by 100 can overflow a finite input into infinity.
    if (!std::isfinite(value))
        return negative ? "-inf" : "inf";
    const int decimals = count_of(picture.fraction, '#') + count_of(picture.fraction, '0');
    int exponent = 0;
    std::string integer;
    std::string fraction;
    if (picture.has_exponent && value != 0) {
        exponent = static_cast<int>(std::floor(std::log10(value)));
        split_digits(value / std::pow(10.0, exponent), decimals, integer, fraction);
        // For 9.996 with "0.00e0", the exponent is 0 and rounding gives "10.00". The exponent
        // becomes 1 and 0.9996 rounds to "1.00".
        if (integer.size() > 1) { // rounding carried into a new digit
            ++exponent;
            split_digits(value / std::pow(10.0, exponent), decimals, integer, fraction);
        }
    } else {
        split_digits(value, decimals, integer, fraction);
    }
    // A lone zero is cleared so '#' placeholders show nothing below 1. The '0' placeholders
    // restore it through the padding below: 0.5 gives ".50" with "#.00" and "0.50" with "0.00".
    if (integer == "0")
        integer.clear();
    const int forced = forced_integer_digits(picture.integer);
    if (static_cast<int>(integer.size()) < forced)
        integer = std::string(forced - integer.size(), '0') + integer;
    const size_t keep = static_cast<size_t>(forced_fraction_digits(picture.fraction));
    // Trailing zeros are trimmed down to the forced count: 1.5 with "0.0#" rounds to fraction
    // "50", keeps 1 digit, and shows "1.5".
    while (fraction.size() > keep && fraction.back() == '0')
        fraction.pop_back();

    std::string out;
    emit_integer(out, picture.integer, integer, picture.grouped, negative);
    if (picture.has_point)
        out += '.';
    emit_fraction(out, picture.fraction, fraction, negative);
    if (picture.has_exponent) {
        out += picture.exponent_letter;
        out += exponent_text(exponent, picture.exponent);
    }
    // Only the first section adds the '-' on its own. The negative section shows a minus only
    // through its sign placeholders.
    if (negative && auto_sign && !picture.has_sign)
        out.insert(0, 1, '-');
    return out;
}

} // namespace

std::string format_number(double x, std::string_view format) {
    if (format.empty())
        return std::string();
    // NaN and infinity bypass the picture and print with "%f".
    if (std::isnan(x) || std::isinf(x)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%f", x);
        return buffer;
    }
    const std::vector<std::string_view> sections = sections_of(format);
    // A value of -0.0 is not below zero but equals zero, so it takes the zero section or the first
    // section without a sign.
    if (x < 0 && sections.size() >= 2)
        return format_section(x, true, false, parse(sections[1]));
    if (x == 0 && sections.size() >= 3)
        return format_section(x, false, false, parse(sections[2]));
    return format_section(x, x < 0, true, parse(sections[0]));
}

} // namespace rt
