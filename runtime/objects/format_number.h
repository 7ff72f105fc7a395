// Number formatting with picture strings such as "#,##0.00" or "0.0e+00".
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Formats `x` with `format`, a picture of up to three sections separated by
// ";" (positive; negative; zero):
//   0  a digit, shown even when it is a leading or trailing zero
//   #  a digit, left out when it is a leading or trailing zero
//   .  the decimal point        ,  group the integer digits by thousands
//   %  multiply by 100 and show "%"
//   +  the sign, "+" or "-"     -  "-" for negative numbers only
//   e or E  exponent form; the placeholders after it format the exponent
//   \c the character c          anything else is shown as it is
// Integer digits beyond the placeholders are all shown. A negative number
// formatted with the first section, which has no sign placeholder, gets a
// leading "-".
std::string format_number(double x, std::string_view format);

} // namespace rt
