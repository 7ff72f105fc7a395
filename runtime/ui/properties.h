// Property declarations of the built-in classes and the conversion of
// description texts by declared type. Description records and the
// application's own property access go through the same declarations.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rt {
struct Object;
struct ClassRecord;
} // namespace rt

namespace rt::ui {

enum class PropertyType : uint8_t { string, integer, boolean, color, object };

// Accessors take the object and the declaration's parameter; setters also
// the value (an Integer, a Boolean in the low byte, or a String / object
// reference that the setter borrows).
using PropertyGetter = uint32_t (*)(Object* object, int32_t parameter);
using PropertySetter = void (*)(Object* object, int32_t parameter, uint32_t value);

constexpr uint32_t kReadOnly = 1;

struct PropertyDeclaration {
    uint32_t flags;
    const char* name;
    PropertyType type;
    PropertyGetter getter;
    PropertySetter setter;
    int32_t parameter;
};

// Attaches the declarations of a built-in class (the control classes of
// other modules register theirs here too). The span must live for the
// process.
void declare_properties(const ClassRecord* cls, std::span<const PropertyDeclaration> list);

// The first declaration named `name` (letter case ignored) walking up from
// `cls`: each class's own list first, then its parent's.
const PropertyDeclaration* find_property(const ClassRecord* cls, std::string_view name);

// Conversions of description values.
int32_t text_to_integer(std::string_view text); // blanks, sign, digits; 32-bit wrap
bool text_to_boolean(std::string_view text);    // "True" in any case

// Converts `value` by the declared type and calls the setter. Unknown names
// and read-only properties are skipped. false when nothing was set.
bool apply_property(Object* object, std::string_view name, std::string_view value);

} // namespace rt::ui
