// Parsing the declarations of plug-in methods, events and constants.
#pragma once

#include "runtime/plugins/plugins.h"

#include <string>
#include <string_view>

namespace rt::plugins {

enum class ParseStatus { ok, bad_format, unknown_type, bad_result };

struct ParseResult {
    ParseStatus status;
    std::string type_name; // the unknown type
};

// A type name: the six value types, or a class known now (by name, letter
// case ignored). false for anything else.
bool parse_type(std::string_view name, ValueType& type, ClassRecord*& cls);

// Parses "Name[(p As T, ...)][ As T]". A parameter may begin with ByRef or
// ByVal. On failure `out` holds what was read so far.
ParseResult parse_declaration(std::string_view text, Declaration& out);

// The diagnostic line for a failed parse of `text` (empty for ok).
std::string declaration_diagnostic(const ParseResult& result, std::string_view text);

} // namespace rt::plugins
