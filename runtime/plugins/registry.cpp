/*
 * Holds the plug-in module's process-wide state in one Registry that is never freed. Loaded
 * plug-ins form a chain from the newest back through previous, beside a pointer to the plug-in now
 * running. Classes are kept twice, in registration order for name lookups and keyed by their class
 * record for record lookups, and record lookups can walk up superclasses. Global methods and
 * interface method tables live here too, and reset_plugin_registry frees or clears all of it in
 * one step.
 */
#include "runtime/plugins/registry.h"

#include "runtime/objects/objects.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace rt::plugins {
namespace {

struct Registry {
    LoadedPlugin* newest = nullptr;
    LoadedPlugin* current = nullptr;
    std::vector<PluginClass*> classes;
    std::map<const ClassRecord*, PluginClass*> by_record;
    // A deque rather than a vector, so the pointers find_plugin_method returns stay valid when
    // more methods are appended.
    std::deque<PluginMethod> methods;
    // The method tables of plug-in classes' interfaces, kept here so they
    // stay reachable for as long as the classes that point at them.
    std::vector<std::unique_ptr<void*[]>> interface_tables;
};

// Event declarations hold copies of their texts (made with strdup).
void free_event_declaration(EventDeclaration* declaration) {
    if (!declaration)
        return;
    std::free(const_cast<char*>(declaration->name));
    std::free(const_cast<char*>(declaration->parameters));
    std::free(const_cast<char*>(declaration->result));
    delete declaration;
}

// The registry lives as long as the process: classes registered by plug-ins
// stay in use until the very end, after static destructors have run.
Registry& registry() {
    static Registry& instance = *new Registry;
    return instance;
}

void write_to_standard_error(std::string_view line) {
    // Uses %.*s with an explicit length because a string_view need not end in a null character.
    std::fprintf(stderr, "quillmoor: %.*s\n", int(line.size()), line.data());
}

DiagnosticOutput g_output = write_to_standard_error;

} // namespace

LoadedPlugin* current_plugin() {
    return registry().current;
}

void set_current_plugin(LoadedPlugin* plugin) {
    // Only a plug-in that is not already the newest is linked in front of the chain, and a null
    // argument clears just the current plug-in.
    if (plugin && plugin != registry().newest) {
        plugin->previous = registry().newest;
        registry().newest = plugin;
    }
    registry().current = plugin;
}

LoadedPlugin* newest_loaded_plugin() {
    return registry().newest;
}

void diagnostic(std::string_view line) {
    g_output(line);
}

void set_diagnostic_output(DiagnosticOutput output) {
    // A null output puts back the standard-error writer, so diagnostic never calls through a null
    // pointer.
    g_output = output ? output : write_to_standard_error;
}

void add_plugin_class(PluginClass* cls) {
    registry().classes.push_back(cls);
    registry().by_record[cls->record] = cls;
    // Extensions are only recorded here, because their record is a runtime class that already
    // exists.
    if (!cls->is_extension)
        register_plugin_class(cls->record);
}

PluginClass* extension_of(ClassRecord* record) {
    if (PluginClass* known = registry().by_record[record])
        return known;
    auto* cls = new PluginClass;
    cls->record = record;
    cls->name = std::string(record->name);
    cls->is_extension = true;
    cls->resolved = true;
    // Members added by the extension start after the runtime class's own instance bytes.
    cls->data_offset = record->instance_size;
    add_plugin_class(cls);
    return cls;
}

std::deque<PluginMethod>& global_methods() {
    return registry().methods;
}

const PluginClass* find_plugin_class(std::string_view name) {
    for (PluginClass* cls : registry().classes) {
        // Registration order decides: the first class whose name matches wins.
        if (names_equal(cls->name, name))
            return cls;
    }
    return nullptr;
}

const PluginClass* plugin_class_of(const ClassRecord* record) {
    auto found = registry().by_record.find(record);
    return found == registry().by_record.end() ? nullptr : found->second;
}

PluginClass* plugin_class_along(const ClassRecord* record) {
    for (; record; record = record->superclass) {
        auto found = registry().by_record.find(record);
        // Only a non-null entry counts, so the walk goes on past records that map to no class.
        if (found != registry().by_record.end() && found->second)
            return found->second;
    }
    return nullptr;
}

const PluginProperty* find_plugin_property(const PluginClass* cls, std::string_view name) {
    // Starts at the class's own record, so a property there hides a same-named one on an ancestor;
    // a null class finds nothing.
    for (const ClassRecord* r = cls ? cls->record : nullptr; r; r = r->superclass) {
        const PluginClass* c = plugin_class_of(r);
        if (!c)
            continue;
        for (const PluginProperty& p : c->properties) {
            if (names_equal(p.name, name))
                return &p;
        }
    }
    return nullptr;
}

const PluginMethod* find_plugin_method(std::string_view name) {
    for (const PluginMethod& m : registry().methods) {
        if (names_equal(m.declaration.name, name))
            return &m;
    }
    return nullptr;
}

void** new_interface_table(size_t slots) {
    auto& tables = registry().interface_tables;
    // The array starts with every slot null, and its address stays fixed while the vector grows
    // because only the owning pointers move.
    tables.push_back(std::make_unique<void*[]>(slots));
    return tables.back().get();
}

std::span<PluginClass* const> plugin_classes() {
    return registry().classes;
}

void reset_plugin_registry() {
    // Runs before any record is deleted below.
    clear_plugin_classes();
    Registry& r = registry();
    // Plug-in classes own their records and the events declared on them.
    // Extensions add to a runtime class, which keeps what was added.
    for (PluginClass* cls : r.classes) {
        if (!cls->is_extension) {
            for (PluginEvent& event : cls->events)
                free_event_declaration(event.declaration);
            delete cls->record;
        }
        delete cls;
    }
    r.classes.clear();
    r.by_record.clear();
    r.methods.clear();
    r.interface_tables.clear();
    r.current = nullptr;
    r.newest = nullptr;
    release_parameter_thunks();
}

} // namespace rt::plugins
