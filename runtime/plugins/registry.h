// The plug-in module's own state: the loaded-plug-in records, the current
// plug-in, the registered classes and global methods, and the diagnostics.
#pragma once

#include "runtime/plugins/plugins.h"

#include <string_view>
#include <vector>

namespace rt::plugins {

// One library whose entry was found, kept for the life of the process.
struct LoadedPlugin {
    LoadedPlugin* previous = nullptr;
    void* const* exports = nullptr; // version 1 only
    int32_t reserved[2] = {-1, -1};
    int32_t unused = 0;
    int32_t version = 1;
    bool uses_sockets = false;
    std::string name;
};

// The plug-in whose VELTPluginMain is running, or nullptr.
LoadedPlugin* current_plugin();
void set_current_plugin(LoadedPlugin* plugin);
LoadedPlugin* newest_loaded_plugin();

void diagnostic(std::string_view line);

// Adds a class to the registry (and to the runtime's classes by name).
void add_plugin_class(PluginClass* cls);
// The wrapper that holds members added to a runtime class, made on first use.
PluginClass* extension_of(ClassRecord* record);
std::deque<PluginMethod>& global_methods();

// The plug-in class of `record` or, walking up, of its nearest ancestor that
// has one (extensions included); nullptr when none has.
PluginClass* plugin_class_along(const ClassRecord* record);

// Makes members from index `first_property` / `first_method` on part of
// the class record (accessors chosen, methods listed). For classes already
// resolved and for extensions.
void add_resolved_members(PluginClass& cls, size_t first_property, size_t first_method);

// Field accessors the runtime supplies for properties without their own,
// by value type; the redraw variants also refresh the control.
void* field_getter(ValueType type);
void* field_setter(ValueType type, bool redraw);
uint32_t field_width(ValueType type);

// Class hooks of plug-in control classes: the create and destroy routines
// of the behaviour table, and the idle list.
void control_constructed(Object* control, ClassRecord* cls);
void control_destroyed(Object* control, ClassRecord* cls);
// The destructor of plain plug-in classes: the plug-in's, then the
// references the runtime's field setters kept are dropped.
void class_destroyed(Object* object, ClassRecord* cls);

} // namespace rt::plugins
