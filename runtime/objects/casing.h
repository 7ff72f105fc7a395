// Byte casing: the fixed name folding used to compare names, and the casing,
// blank and collation tables of the Windows-1252 code page used by the string
// functions. All tables are fixed; the process locale is never consulted.
#pragma once

#include <cstdint>
#include <string_view>

namespace rt {

// Upper-cases one byte for name comparison: a-z to A-Z and the lower-case
// letters of the Mac OS Roman upper half to their capitals; every other byte
// maps to itself.
uint8_t fold_name_byte(uint8_t byte);

// Compares two names by folded bytes as unsigned values; of two names with an
// equal common part the shorter is smaller. Returns <0, 0 or >0.
int compare_names(std::string_view a, std::string_view b);

// True when the two names are equal under fold_name_byte.
bool names_equal(std::string_view a, std::string_view b);

// Windows-1252 upper and lower casing of one byte.
uint8_t upper_byte(uint8_t byte);
uint8_t lower_byte(uint8_t byte);

// True for the bytes Windows-1252 classes as space or blank (tab, line feed,
// vertical tab, form feed, carriage return, space and no-break space).
bool is_blank_byte(uint8_t byte);

} // namespace rt
