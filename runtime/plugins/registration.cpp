// The registration entries plug-ins call from VELTPluginMain: version,
// exports, global methods, classes, class extensions and control classes.
// Each attaches what it creates to the current plug-in and follows the
// version rules: what a too-old plug-in asks for is quietly not registered.
#include "runtime/plugins/declaration.h"
#include "runtime/plugins/registry.h"

#include "runtime/objects/objects.h"

#include <cstring>

namespace rt::plugins {
namespace {

// Class and class-extension registrations from a plug-in whose registered version is below this
// are dropped without a report; a plug-in that never called RegisterPluginVersion counts as
// version 0.
constexpr int32_t kFirstClassVersion = 3;
// Control descriptions whose first word is 1 are read in the VELTControlV1 layout and converted; 2
// and 0 are dropped without a report; any other value is read as a VELTControl.
constexpr uint32_t kControlVersionV1 = 1;
constexpr uint32_t kIgnoredControlVersion = 2;
// A control class gets this superclass only when the runtime has a class of this name; otherwise
// its superclass name stays empty.
constexpr char kControlBaseClass[] = "RectControl";

// Gives 0 when no plug-in is current, so the version checks below register nothing from calls made
// outside a plug-in's entry.
int32_t current_version() {
    LoadedPlugin* plugin = current_plugin();
    return plugin ? plugin->version : 0;
}

// A null C string becomes "", so the empty-name checks further on also catch missing texts.
std::string text_of(const char* s) {
    return s ? std::string(s) : std::string();
}

// Parses a declaration; a failure is reported and gives false.
bool parse_or_report(const std::string& text, Declaration& out) {
    ParseResult result = parse_declaration(text, out);
    if (result.status == ParseStatus::ok)
        return true;
    diagnostic(declaration_diagnostic(result, text));
    return false;
}

// A method is kept only when it has a routine and its declaration parses; otherwise it is reported
// and dropped. Duplicate names are not checked here.
void add_method(std::deque<PluginMethod>& into, void* function, void* assign,
                const char* declaration) {
    PluginMethod method;
    method.text = text_of(declaration);
    method.function = function;
    method.assign_function = assign;
    if (!function) {
        diagnostic("Plugin method without a routine: " + method.text);
        return;
    }
    if (parse_or_report(method.text, method.declaration))
        into.push_back(std::move(method));
}

// A null list adds nothing whatever the count. Getter and setter are copied unchanged,
// VELT_FIELD_ACCESSOR included; a property with an empty name or a type parse_type rejects is
// reported and skipped.
void add_properties(PluginClass& cls, const VELTProperty* list, uint32_t count) {
    for (uint32_t i = 0; list && i < count; ++i) {
        const VELTProperty& p = list[i];
        PluginProperty property;
        property.group = text_of(p.group);
        property.name = text_of(p.name);
        property.type_name = text_of(p.type);
        property.flags = p.flags;
        property.getter = p.getter;
        property.setter = p.setter;
        // The unsigned offset becomes the signed parameter word, e.g. 0xFFFFFFFF becomes -1.
        property.parameter = int32_t(p.offset);
        ClassRecord* type_class;
        if (property.name.empty() || !parse_type(property.type_name, property.type, type_class)) {
            diagnostic("Unknown type \"" + property.type_name + "\" in plugin property " +
                       cls.name + "." + property.name);
            continue;
        }
        cls.properties.push_back(std::move(property));
    }
}

void add_constants(PluginClass& cls, const VELTConstant* list, uint32_t count) {
    for (uint32_t i = 0; list && i < count; ++i) {
        Declaration parsed;
        std::string text = text_of(list[i].declaration);
        if (!parse_or_report(text, parsed))
            continue;
        // The type is the text after the last space: "Max As Integer" gives "Integer". With no
        // space, find_last_of gives npos, npos + 1 wraps to 0 and the whole text is taken.
        cls.constants.push_back(
            {parsed.name, text.substr(text.find_last_of(' ') + 1), text_of(list[i].value)});
    }
}

void add_events(PluginClass& cls, const VELTEvent* list, uint32_t count) {
    for (uint32_t i = 0; list && i < count; ++i) {
        std::string text = text_of(list[i].declaration);
        Declaration parsed;
        if (!parse_or_report(text, parsed))
            continue;
        PluginEvent event;
        event.name = parsed.name;
        // For "MouseDown(X As Integer, Y As Integer) As Boolean" the parameters are "X As Integer,
        // Y As Integer" and the result is "Boolean"; a result is taken only after the closing
        // parenthesis, so the " As " inside the parameters never becomes one.
        size_t open = text.find('('), close = text.rfind(')');
        if (open != std::string::npos && close != std::string::npos && close > open)
            event.parameters = text.substr(open + 1, close - open - 1);
        size_t as = text.rfind(" As ");
        if (as != std::string::npos && (close == std::string::npos || as > close))
            event.result = text.substr(as + 4);
        // The plug-in's own record address, which GetEventInstance matches against what the
        // plug-in passes back, so the plug-in's event array must outlive the class.
        event.source = &list[i];
        // The declaration's texts live as long as the class: never freed.
        event.declaration =
            new EventDeclaration{strdup(event.name.c_str()), strdup(event.parameters.c_str()),
                                 strdup(event.result.c_str()), 0, 0};
        // Added to the class record as well, so the object module's event lookup finds it.
        cls.record->declared_events.push_back(event.declaration);
        cls.events.push_back(std::move(event));
    }
}

// A new class named `name`, or nullptr (reported) when the name is empty or
// taken by a class of the runtime or of another plug-in.
PluginClass* new_class(const char* name) {
    // The class is not added to the registry here; callers fill it in and then call
    // add_plugin_class, and a rejected name allocates nothing.
    std::string text = text_of(name);
    if (text.empty()) {
        diagnostic("A plugin class without a name was not registered");
        return nullptr;
    }
    if (find_builtin_class(text)) {
        diagnostic("Duplicate plugin class: " + text);
        return nullptr;
    }
    auto* cls = new PluginClass;
    cls->name = text;
    cls->record = new ClassRecord;
    cls->record->name = cls->name;
    return cls;
}

// The record's hooks are the runtime's control_constructed and control_destroyed, not plug-in
// routines; the instance size is sizeof(Object) plus the control's own data, e.g. data_size 24
// gives sizeof(Object) + 24.
ClassRecord* register_control(const VELTControl& d) {
    PluginClass* cls = new_class(d.name);
    if (!cls)
        return nullptr;
    cls->is_control = true;
    // The description is copied, so a converted V1 temporary may go once this returns; the
    // property, method and event arrays it points to stay the plug-in's.
    cls->control = d;
    cls->data_size = d.data_size;
    cls->interface_names = text_of(d.interfaces);
    if (find_builtin_class(kControlBaseClass))
        cls->superclass_name = kControlBaseClass;
    cls->record->instance_size = sizeof(Object) + d.data_size;
    cls->record->constructor = control_constructed;
    cls->record->destructor = control_destroyed;
    add_properties(*cls, d.properties, d.property_count);
    for (uint32_t i = 0; d.methods && i < d.method_count; ++i)
        add_method(cls->methods, d.methods[i].function, d.methods[i].assign_function,
                   d.methods[i].declaration);
    add_events(*cls, d.events, d.event_count);
    add_plugin_class(cls);
    return cls->record;
}

// The first control layout, moved into the current one.
VELTControl converted(const VELTControlV1& old) {
    // Zero-initialised, so what the V1 layout lacks (toolbar icons, behaviour slots 8 to 15,
    // interfaces, bindings) stays 0.
    VELTControl d{};
    d.version = old.version;
    d.name = old.name;
    d.data_size = old.data_size;
    d.flags = old.flags;
    d.default_width = old.default_width;
    d.default_height = old.default_height;
    d.properties = old.properties;
    d.property_count = old.property_count;
    d.methods = old.methods;
    d.method_count = old.method_count;
    d.events = old.events;
    d.event_count = old.event_count;
    for (int i = 0; i < VELT_BEHAVIOUR_SLOTS_V1; ++i)
        d.behaviour[i] = old.behaviour[i];
    return d;
}

} // namespace
} // namespace rt::plugins

using namespace rt;
using namespace rt::plugins;

// Calls with no current plug-in are ignored, and a later call overwrites an earlier one; only
// registrations made after the call see the new version.
extern "C" void RegisterPluginVersion(int32_t version) {
    if (LoadedPlugin* plugin = current_plugin())
        plugin->version = version;
}

// The table is kept by pointer, not copied; version-1 method registrations look their routines up
// in it at once, so it must be registered first.
extern "C" void RegisterPluginExports(void* table) {
    if (LoadedPlugin* plugin = current_plugin())
        plugin->exports = static_cast<void* const*>(table);
}

extern "C" void PluginMarkSocketUsage() {
    if (LoadedPlugin* plugin = current_plugin())
        plugin->uses_sockets = true;
}

// Version 0 or 2 is dropped without a report; version 1 reads a VELTMethodV1; any other version
// reads a VELTMethod.
extern "C" void PluginRegisterMethod(void* description) {
    int32_t version = current_version();
    if (!description || version == 0 || version == 2)
        return;
    if (version == 1) {
        auto* d = static_cast<const VELTMethodV1*>(description);
        void* const* exports = current_plugin()->exports;
        void* function = nullptr;
        // The table is read as null-terminated: with {f0, f1, f2, 0}, index 2 gives f2, but with
        // {f0, 0, f2} it gives nothing and add_method reports a method without a routine, as it
        // does for a negative index.
        for (int32_t i = 0; exports && d->export_index >= 0 && exports[i]; ++i) {
            if (i == d->export_index) {
                function = exports[i];
                break;
            }
        }
        add_method(global_methods(), function, nullptr, d->declaration);
        return;
    }
    auto* d = static_cast<const VELTMethod*>(description);
    add_method(global_methods(), d->function, d->assign_function, d->declaration);
}

extern "C" void* PluginRegisterClass(void* description) {
    auto* d = static_cast<const VELTClass*>(description);
    if (!d || current_version() < kFirstClassVersion)
        return nullptr;
    PluginClass* cls = new_class(d->name);
    if (!cls)
        return nullptr;
    cls->superclass_name = text_of(d->superclass);
    cls->interface_names = text_of(d->interfaces);
    cls->data_size = d->data_size;
    cls->record->instance_size = sizeof(Object) + d->data_size;
    // The constructor is called directly by the record, while the destructor runs through
    // class_destroyed, which calls plugin_destructor before the references kept by field setters
    // are dropped.
    cls->record->constructor = reinterpret_cast<ClassHook>(d->constructor);
    cls->plugin_destructor = reinterpret_cast<ClassHook>(d->destructor);
    cls->record->destructor = class_destroyed;
    add_properties(*cls, d->properties, d->property_count);
    for (uint32_t i = 0; d->methods && i < d->method_count; ++i)
        add_method(cls->methods, d->methods[i].function, d->methods[i].assign_function,
                   d->methods[i].declaration);
    add_constants(*cls, d->constants, d->constant_count);
    add_plugin_class(cls);
    return cls->record;
}

extern "C" void PluginRegisterClassExtension(void* description) {
    auto* d = static_cast<const VELTClass*>(description);
    if (!d || current_version() < kFirstClassVersion)
        return;
    // Only a class find_builtin_class knows can be extended; events are not accepted for
    // extensions.
    ClassRecord* record = find_builtin_class(text_of(d->name));
    if (!record) {
        diagnostic("Couldn't find class to extend: " + text_of(d->name));
        return;
    }
    // The plug-in class is reused only when it belongs to this very record; when there is none, or
    // it belongs to another record along the way, the one from extension_of is used.
    PluginClass* cls = plugin_class_along(record);
    if (!cls || cls->record != record)
        cls = extension_of(record);
    // Counts taken before adding, so that for a class already resolved only the new entries go to
    // add_resolved_members; the deques keep the earlier entries in place.
    size_t first_property = cls->properties.size(), first_method = cls->methods.size();
    add_properties(*cls, d->properties, d->property_count);
    for (uint32_t i = 0; d->methods && i < d->method_count; ++i)
        add_method(cls->methods, d->methods[i].function, d->methods[i].assign_function,
                   d->methods[i].declaration);
    add_constants(*cls, d->constants, d->constant_count);
    if (cls->resolved)
        add_resolved_members(*cls, first_property, first_method);
}

extern "C" void* PluginRegisterControl(void* description) {
    if (!description || !current_plugin())
        return nullptr;
    // Both layouts begin with the version word, so it is read before the layout is chosen.
    uint32_t version = *static_cast<const uint32_t*>(description);
    if (version == kControlVersionV1)
        return register_control(converted(*static_cast<const VELTControlV1*>(description)));
    if (version == kIgnoredControlVersion || version == 0)
        return nullptr;
    return register_control(*static_cast<const VELTControl*>(description));
}
