/*
 * Keeps a process-wide table of property declarations for each class and uses it to apply
 * description texts to objects. declare_properties records or replaces a class's span.
 * find_property searches a class's own span first, then each superclass in turn. apply_property
 * finds the declaration, converts the text by its declared type and hands the resulting word to
 * the setter. Names that no class in the chain declares go to the plug-in's apply_property hook.
 */
#include "runtime/ui/properties.h"

#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/names.h"
#include "runtime/ui/plugin_controls.h"

#include <vector>

namespace rt::ui {
namespace {

// The span is stored, not copied, so the declared array must outlive every lookup.
struct ClassProperties {
    const ClassRecord* cls;
    std::span<const PropertyDeclaration> list;
};

// A function-local static is created on first use, so other modules' install functions can
// register in any order.
std::vector<ClassProperties>& registry() {
    static std::vector<ClassProperties> instance;
    return instance;
}

// Classes that declared nothing give an empty span, and find_property moves on to the superclass.
std::span<const PropertyDeclaration> own_properties(const ClassRecord* cls) {
    for (const ClassProperties& entry : registry()) {
        if (entry.cls == cls)
            return entry.list;
    }
    return {};
}

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

} // namespace

void declare_properties(const ClassRecord* cls, std::span<const PropertyDeclaration> list) {
    // Declaring a class a second time replaces its list rather than adding a second entry.
    for (ClassProperties& entry : registry()) {
        if (entry.cls == cls) {
            entry.list = list;
            return;
        }
    }
    registry().push_back({cls, list});
}

const PropertyDeclaration* find_property(const ClassRecord* cls, std::string_view name) {
    // The subclass's own list is searched first, so its declarations shadow a parent's of the same
    // name.
    for (; cls; cls = cls->superclass) {
        for (const PropertyDeclaration& p : own_properties(cls)) {
            if (same_name(p.name, name))
                return &p;
        }
    }
    return nullptr;
}

// Leading blanks, an optional sign, then digits up to the first non-digit;
// the arithmetic wraps at 32 bits so "-2147483648" is the most negative value.
int32_t text_to_integer(std::string_view text) {
    // "  -12x" skips two blanks, notes the minus, reads 12, stops at 'x' and returns -12. "" or
    // "abc" gives 0, and "4294967297" wraps to 1.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    return int32_t(negative ? 0u - value : value);
}

bool text_to_boolean(std::string_view text) {
    return same_name(text, "True");
}

bool apply_property(Object* object, std::string_view name, std::string_view value) {
    if (!object)
        return false;
    const PropertyDeclaration* p = find_property(object->cls, name);
    if (!p) {
        auto plugin_property = plugin_control_hooks().apply_property;
        return plugin_property && plugin_property(object, name, value);
    }
    // Returns false for a setter-less or read-only declaration; ListCount on a pop-up menu is one
    // of these.
    if (!p->setter || (p->flags & kReadOnly))
        return false;
    switch (p->type) {
    case PropertyType::string: {
        // The string is unlocked right after the setter, so a setter that needs the text must copy
        // it before returning.
        String* text = make_string(value);
        p->setter(object, p->parameter, word_of(text));
        RuntimeUnlockString(text);
        break;
    }
    case PropertyType::integer:
    // Colors parse as plain integers, so a description gives a color as a decimal number.
    case PropertyType::color:
        p->setter(object, p->parameter, uint32_t(text_to_integer(value)));
        break;
    case PropertyType::boolean:
        // Only "True" is true; "1" or "yes" set false.
        p->setter(object, p->parameter, text_to_boolean(value) ? 1u : 0u);
        break;
    case PropertyType::object:
        // A project item number; 0 (or anything that does not parse) is nil.
        p->setter(object, p->parameter, word_of(project_item(text_to_integer(value))));
        break;
    }
    return true;
}

} // namespace rt::ui
