// Binding the image's "!" member imports: "Class!Member" to a method of a
// plug-in class (or of a runtime class a plug-in extended), "!Member" with
// no class to a global method, and "Member.get" / "Member.set" to a
// property's accessors or a method's assignment form. A property's accessor
// is bound through a thunk that supplies the property's parameter word:
// the image cannot know it (for a field the runtime keeps, it is the
// field's offset, which depends on the superclass's size at run time).
#include "runtime/plugins/registry.h"

#include "runtime/objects/objects.h"

namespace rt::plugins {
namespace {

enum class Form { call, get, set };

Form split_form(std::string_view& member) {
    auto ends_with = [&](std::string_view suffix) {
        return member.size() > suffix.size() &&
               names_equal(member.substr(member.size() - suffix.size()), suffix);
    };
    if (ends_with(".get")) {
        member.remove_suffix(4);
        return Form::get;
    }
    if (ends_with(".set")) {
        member.remove_suffix(4);
        return Form::set;
    }
    return Form::call;
}

void* method_routine(const std::deque<PluginMethod>& methods, std::string_view name, Form form) {
    for (const PluginMethod& m : methods) {
        if (names_equal(m.declaration.name, name))
            return form == Form::set ? m.assign_function : m.function;
    }
    return nullptr;
}

void* property_routine(const PluginClass* cls, std::string_view name, Form form) {
    const PluginProperty* p = find_plugin_property(cls, name);
    void* accessor = p ? (form == Form::get ? p->getter : p->setter) : nullptr;
    return accessor ? parameter_thunk(accessor, p->parameter) : nullptr;
}

} // namespace

bool resolve_plugin_member(std::string_view class_name, std::string_view member, void*& address) {
    Form form = split_form(member);
    if (class_name.empty()) {
        address = form == Form::get ? nullptr : method_routine(global_methods(), member, form);
        return address != nullptr;
    }
    ClassRecord* record = find_builtin_class(class_name);
    address = nullptr;
    if (form != Form::call)
        address = property_routine(plugin_class_along(record), member, form);
    for (const ClassRecord* r = record; r && !address; r = r->superclass) {
        if (const PluginClass* cls = plugin_class_of(r))
            address = method_routine(cls->methods, member, form);
    }
    return address != nullptr;
}

} // namespace rt::plugins
