// The assembly point: builds the runtime entry table from the modules'
// entries.inc fragments and installs each module into the layers below it.
// A new module adds one line to each of the three lists here (its public
// header, its fragment, its install routine); see runtime/README.md. Modules
// beside each other never include one another: where one draws on another's
// services, the connection is made here (the fourth list).
#include "runtime/modules.h"

// 1. The modules' public headers.
#include "runtime/core/core.h"
#include "runtime/files/files.h"
#include "runtime/graphics/graphics.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"
#include "runtime/sound/sound.h"
#include "runtime/ui/ui.h"

namespace rt {
namespace {

// clang-format off
#define ENTRY(routine) {#routine, reinterpret_cast<void*>(&routine)}
// clang-format on

// 2. The entry table, one fragment per module. Binding depends on the names
// alone, never on the row order.
const RuntimeEntry kEntries[] = {
#include "runtime/core/entries.inc"
#include "runtime/files/entries.inc"
#include "runtime/graphics/entries.inc"
#include "runtime/image/entries.inc"
#include "runtime/objects/entries.inc"
#include "runtime/plugins/entries.inc"
#include "runtime/sound/entries.inc"
#include "runtime/ui/entries.inc"
};

#undef ENTRY

// 3. The install routines of modules that lend services to the layers below,
// run in this order (lowest layer first) before RuntimeInit.
void (*const kInstallers[])() = {
    &install_core_module,
    &files::install_files_module,
    &graphics::install_graphics_module,
    &sound::install_sound_module,
    &plugins::install_plugins_module,
    &ui::install_ui_module,
};

// 4. Connections between modules of the same layer, made after every module
// is installed.

// Windows and canvases paint through the graphics module: Paint handlers and
// the Graphics getters get Graphics objects on the window's or pane's
// context, and backdrop pictures are drawn before Paint.
void connect_windows_to_graphics() {
    ui::GraphicsServices services;
    services.new_graphics = &graphics::new_graphics;
    services.draw_picture = &graphics::draw_backdrop;
    ui::set_graphics_services(services);
}

// Controls of plug-in classes live in windows: the window module hands their
// drawing, mouse and description properties to the plug-in module, whose
// control entries reach the window and its Graphics in turn.
void connect_plugin_controls_to_windows() {
    ui::PluginControlHooks hooks;
    hooks.draw = &plugins::draw_control;
    hooks.mouse_down = &plugins::control_mouse_down;
    hooks.mouse_drag = &plugins::control_mouse_drag;
    hooks.mouse_up = &plugins::control_mouse_up;
    hooks.apply_property = &plugins::apply_control_property;
    ui::set_plugin_control_hooks(hooks);

    plugins::ControlServices services;
    services.graphics = &ui::control_graphics;
    services.graphics_dc = &graphics::graphics_dc;
    services.invalidate = &ui::invalidate_control;
    services.bounds = &ui::control_bounds;
    services.pane = &ui::control_pane;
    services.window_native = &ui::control_window_native;
    services.visible = &ui::control_visible;
    services.set_visible = &ui::set_control_visible;
    services.shown_in_active_window = &ui::control_shown_in_active_window;
    services.popup_consumed_release = &ui::note_popup_consumed_release;
    plugins::set_control_services(services);
}

void (*const kConnections[])() = {
    &connect_windows_to_graphics,
    &connect_plugin_controls_to_windows,
};

} // namespace

void install_runtime_modules() {
    set_runtime_entries(kEntries);
    for (auto install : kInstallers)
        install();
    for (auto connect : kConnections)
        connect();
}

} // namespace rt
