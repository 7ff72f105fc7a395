// Installing the embedded plug-ins during RuntimeInit: each library is
// checked, written to the player's plug-in folder, loaded and entered; the
// last one in the image goes first. A library that cannot be installed is
// reported and skipped: the program goes on without its classes.
#include "runtime/plugins/registry.h"

#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"

#include <deque>

namespace rt::plugins {
namespace {

// Interfaces of the runtime that plug-in classes implement and name in
// their method declarations.
// The registry does not own what it lists, so the records live here, for
// the whole process, like the other modules' built-in classes.
ClassRecord* interface_class(const char* name, std::vector<const char*> methods) {
    static std::deque<ClassRecord> records;
    ClassRecord* cls = &records.emplace_back();
    cls->name = name;
    cls->is_interface = true;
    int32_t number = 0;
    for (const char* method : methods)
        cls->methods.push_back(MethodEntry{method, nullptr, 0, ++number});
    return cls;
}

void register_runtime_interfaces() {
    static bool done = false;
    if (done)
        return;
    done = true;
    register_builtin_class(interface_class("actionNotificationReceiver", {"PerformAction"}));
    register_builtin_class(interface_class(
        "ActionSource", {"addActionNotificationReceiver", "removeActionNotificationReceiver"}));
}

} // namespace

bool enter_plugin(void* library, std::string_view name) {
    auto main = reinterpret_cast<VELTPluginMainRoutine>(
        platform::library_symbol(library, VELT_PLUGIN_MAIN_NAME));
    if (!main)
        return false;
    auto* plugin = new LoadedPlugin; // kept for the life of the process
    plugin->name = std::string(name);
    set_current_plugin(plugin);
    main(resolve_entry);
    set_current_plugin(nullptr);
    return true;
}

void install_embedded_plugins(const void* head) {
    std::vector<EmbeddedPlugin> list;
    std::string error;
    if (!read_embedded_plugins(head, image_data_range(), list, error)) {
        diagnostic(error + " No plug-in was installed.");
        return;
    }
    std::string folder = plugin_folder_path();
    for (auto plugin = list.rbegin(); plugin != list.rend(); ++plugin) {
        if (!is_i386_shared_object(plugin->library, plugin->size)) {
            diagnostic("The plug-in " + plugin->name +
                       " is not a shared library for this processor; it was skipped.");
            continue;
        }
        void* library = install_plugin_file(folder, *plugin, error);
        if (!library) {
            diagnostic("The plug-in " + plugin->name + " could not be installed (" + error +
                       "); the program goes on without it.");
            continue;
        }
        if (!enter_plugin(library, plugin->name))
            diagnostic("The plug-in " + plugin->name +
                       " has no " VELT_PLUGIN_MAIN_NAME "; it was skipped.");
    }
    resolve_plugin_classes();
}

void install_plugins_module() {
    register_runtime_interfaces();
    RuntimeHooks& hooks = runtime_hooks();
    hooks.install_plugins = [](void* list) { install_embedded_plugins(list); };
    hooks.resolve_plugin_member = resolve_plugin_member;
}

} // namespace rt::plugins
