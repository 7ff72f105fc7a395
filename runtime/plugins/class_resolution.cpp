// Resolving the classes plug-ins registered, once every plug-in has run:
// superclass by name, where the class's own instance data starts, property
// accessors, methods and interfaces.
#include "runtime/plugins/registry.h"

#include "runtime/objects/objects.h"

#include <algorithm>

namespace rt::plugins {
namespace {

uint32_t round_up4(uint32_t n) {
    return (n + 3) & ~3u;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Chooses the accessors of a property: the plug-in's own, or the runtime's
// field accessors for its type at the field's place in the instance. A field
// that does not fit in the class's data is reported and the property dropped.
bool choose_accessors(const PluginClass& cls, PluginProperty& p) {
    bool own_getter = p.getter != VELT_FIELD_ACCESSOR;
    bool own_setter = p.setter != VELT_FIELD_ACCESSOR;
    if (own_getter && own_setter)
        return true;
    uint32_t width = field_width(p.type);
    if (uint32_t(p.parameter) > cls.data_size || width > cls.data_size - uint32_t(p.parameter)) {
        diagnostic("Property " + cls.name + "." + p.name + " lies outside the class's data");
        return false;
    }
    p.field = true;
    p.parameter += int32_t(cls.data_offset);
    if (!own_getter)
        p.getter = field_getter(p.type);
    if (!own_setter) {
        p.setter = field_setter(p.type, cls.is_control && (p.flags & VELT_PROPERTY_REDRAW));
        p.kept_by_runtime = p.type == ValueType::string || p.type == ValueType::object;
    }
    return true;
}

// The interface with its method table: slot i + 1 holds the class's (or an
// ancestor's) routine of the interface's method i, 0 when it has none, as
// GetInterfaceRoutine reads it.
InterfaceEntry interface_entry(const ClassRecord* cls, ClassRecord* interface) {
    const std::vector<MethodEntry>& wanted = interface->methods;
    void** table = new_interface_table(wanted.size() + 1);
    for (size_t i = 0; i < wanted.size(); ++i) {
        for (const ClassRecord* c = cls; c && !table[i + 1]; c = c->superclass) {
            for (const MethodEntry& method : c->methods) {
                if (names_equal(method.name, wanted[i].name)) {
                    table[i + 1] = method.code;
                    break;
                }
            }
        }
    }
    return InterfaceEntry{interface, table, int32_t(wanted.size())};
}

void add_interfaces(PluginClass& cls) {
    std::string_view list = cls.interface_names;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view name = trimmed(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (name.empty())
            continue;
        ClassRecord* interface = find_builtin_class(name);
        if (!interface || !interface->is_interface) {
            diagnostic("Couldn't find " + cls.name + " interface : " + std::string(name));
            continue;
        }
        cls.record->interfaces.push_back(interface_entry(cls.record, interface));
    }
}

void resolve(PluginClass& cls, std::vector<PluginClass*>& in_progress) {
    if (cls.resolved)
        return;
    in_progress.push_back(&cls);
    ClassRecord* super = nullptr;
    if (!cls.superclass_name.empty()) {
        super = find_builtin_class(cls.superclass_name);
        PluginClass* super_plugin =
            super ? const_cast<PluginClass*>(plugin_class_of(super)) : nullptr;
        if (super_plugin &&
            std::find(in_progress.begin(), in_progress.end(), super_plugin) != in_progress.end())
            super = nullptr; // a loop of superclasses
        if (!super)
            diagnostic("Couldn't find " + cls.name + " superclass: " + cls.superclass_name);
        else if (super_plugin)
            resolve(*super_plugin, in_progress);
    }
    cls.record->superclass = super;
    cls.data_offset = super ? round_up4(super->instance_size) : uint32_t(sizeof(Object));
    cls.record->instance_size = cls.data_offset + round_up4(cls.data_size);
    cls.resolved = true;
    add_resolved_members(cls, 0, 0);
    add_interfaces(cls);
    in_progress.pop_back();
}

} // namespace

void add_resolved_members(PluginClass& cls, size_t first_property, size_t first_method) {
    for (size_t i = first_property; i < cls.properties.size();) {
        if (choose_accessors(cls, cls.properties[i]))
            ++i;
        else
            cls.properties.erase(cls.properties.begin() + std::ptrdiff_t(i));
    }
    for (size_t i = first_method; i < cls.methods.size(); ++i) {
        // The record's name views the method's text, which lives as long as the class.
        const PluginMethod& m = cls.methods[i];
        cls.record->methods.push_back(MethodEntry{m.declaration.name, m.function, 0, 0});
    }
}

void resolve_plugin_classes() {
    std::vector<PluginClass*> in_progress;
    for (PluginClass* cls : plugin_classes())
        resolve(*cls, in_progress);
}

} // namespace rt::plugins
