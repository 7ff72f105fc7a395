// The plug-in interface: the libraries embedded in the image are written to
// the player's plug-in folder, loaded, and entered through VELTPluginMain;
// they register global methods, classes and control classes through the
// entries below, and the image's "!" member imports bind to their routines.
// Other modules include only this header.
#pragma once

#include "platform/platform.h"
#include "runtime/image/image.h"
#include "runtime/plugins/plugin_sdk.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
struct Object;
struct String;
struct ClassRecord;
struct EventDeclaration;
} // namespace rt

// Runtime entries of this module (bound by name; C calling convention).
extern "C" {
// Description records are the plug-in's (plugin_sdk.h); class handles are
// the runtime's class records.
void RegisterPluginVersion(int32_t version);
void RegisterPluginExports(void* table);
void PluginRegisterMethod(void* description);
void* PluginRegisterClass(void* description);
void PluginRegisterClassExtension(void* description);
void* PluginRegisterControl(void* description);
void PluginMarkSocketUsage();
void* PluginInstanceData(rt::Object* object, void* class_handle);
rt::Object* PluginNewInstance(const char* class_name);
void* GetInterfaceRoutine(rt::Object* object, const char* interface_name, const char* method);
void* GetEventInstance(rt::Object* control, void* event);
double VELTGetVTVersion();
bool VELTinRuntime();
rt::String* PluginDefaultControlFont();
rt::String* PluginDefaultControlCaption();
int32_t PluginDefaultControlFontSize();
rt::String* PluginInterpretConstantValue(rt::String* value);
rt::String* VELTLockString(rt::String* s);
void VELTUnlockString(rt::String* s);
rt::Object* VELTLockObject(rt::Object* object);
void VELTUnlockObject(rt::Object* object);
rt::String* VELTBuildString(const char* bytes, int32_t length);
const char* StringGetCString(rt::String* s);
void* StringGetPString(rt::String* s);
// Controls of plug-in classes: their drawing context, handles, bounds,
// visibility and redraw requests, in window coordinates.
int32_t VELTGraphicsDC(rt::Object* graphics);
rt::Object* VELTGetControlGraphics(rt::Object* control);
void VELTInvalidateControl(rt::Object* control);
void VELTInvalidateControlRect(rt::Object* control, const void* rect); // a VELTRect
int32_t VELTGetWindowHandle(rt::Object* control);
int32_t VELTGetControlHandle(rt::Object* control);
int32_t GetControlHWND(rt::Object* control);
bool PluginGetControlBounds(rt::Object* control, void* bounds); // a VELTRect
bool GetControlVisible(rt::Object* control);
void SetControlVisible(rt::Object* control, bool visible);
bool GetTabPanelVisible(rt::Object* control);
void VELTSetSpecialBackground(rt::Object* control, bool special);
int32_t VELTSystemColor(int32_t index);
bool VELTControlWindowActive(rt::Object* control);
int32_t VELTPopupMenu(rt::Object* control, const void* rows, int32_t count, int32_t checked,
                      int32_t x, int32_t y);
void VELTSetControlAccelerator(rt::Object* control, int32_t key);
}

namespace rt::plugins {

// Installs the module: the Win32InstallPlugins list is installed by
// RuntimeInit and "!" member imports resolve through plug-in classes.
// Called once by the assembly point before RuntimeInit.
void install_plugins_module();

// ---- The embedded plug-in list ---------------------------------------------

struct EmbeddedPlugin {
    std::string name;
    const uint8_t* library = nullptr;
    uint32_t size = 0;
};

// Walks the list whose first record is at `head` (nullptr: an empty list)
// inside the data block `range`, in image order. false with `error` when a
// record, its name or its library lies outside the block, a name is not a
// plain file name, or the list loops.
bool read_embedded_plugins(const void* head, DataRange range, std::vector<EmbeddedPlugin>& out,
                           std::string& error);

// True for the bytes of an ELF shared object for i386.
bool is_i386_shared_object(const uint8_t* bytes, uint32_t size);

// ---- Installation -----------------------------------------------------------

// The player's plug-in folder: $XDG_DATA_HOME/quillmoor/plugins when that
// variable holds an absolute path, else ~/.local/share/quillmoor/plugins.
std::string plugin_folder_path();

// Installs and enters every plug-in of the embedded list at `head` (read
// inside the running image's data block), the last one in the image first,
// then resolves the classes they registered. Problems are reported through
// the diagnostics output; installation goes on with the next library.
void install_embedded_plugins(const void* head);

// Writes `plugin` into `folder` (created 0700 when missing) unless an
// identical file is there, and loads it. The library is loaded from the
// descriptor that was written or compared, so the file cannot be swapped in
// between. nullptr with `error` on failure.
void* install_plugin_file(const std::string& folder, const EmbeddedPlugin& plugin,
                          std::string& error);

// Calls VELTPluginMain of a loaded library with the resolver, with a new
// loaded-plug-in record as the current plug-in. false when the library has
// no such routine.
bool enter_plugin(void* library, std::string_view name);

// Resolves every registered class not resolved yet: superclass, instance
// layout, members and interfaces.
void resolve_plugin_classes();

// The resolver handed to plug-ins.
void* resolve_entry(const char* name);

// ---- Diagnostics --------------------------------------------------------------

// Where declaration errors, resolution reports and installation failures go;
// by default a line on the standard error. nullptr restores the default.
using DiagnosticOutput = void (*)(std::string_view line);
void set_diagnostic_output(DiagnosticOutput output);

// ---- Registered classes and methods -------------------------------------------

enum class ValueType : uint8_t { none, integer, boolean, single, double_, string, color, object };

struct Parameter {
    std::string name;
    ValueType type = ValueType::none;
    ClassRecord* cls = nullptr; // for object parameters
    bool by_reference = false;
};

// A parsed method or event declaration.
struct Declaration {
    std::string name;
    std::vector<Parameter> parameters;
    ValueType result = ValueType::none;
    ClassRecord* result_class = nullptr;
};

struct PluginMethod {
    Declaration declaration;
    std::string text; // the declaration as registered
    void* function = nullptr;
    void* assign_function = nullptr;
};

// A property with its accessors resolved: `parameter` is what the accessors
// get as their second argument (for field accessors, the field's offset in
// the instance).
struct PluginProperty {
    std::string group, name, type_name;
    ValueType type = ValueType::none;
    uint32_t flags = 0;
    void* getter = nullptr;
    void* setter = nullptr;
    int32_t parameter = 0;
    bool field = false;
    // The runtime's setter keeps the field's String or object reference;
    // the runtime drops it when the instance goes.
    bool kept_by_runtime = false;
};

// An event a control class raises, as the event lookup of the object
// module sees it.
struct PluginEvent {
    std::string name, parameters, result;
    EventDeclaration* declaration = nullptr;
    const VELTEvent* source = nullptr; // the plug-in's own record
};

struct PluginConstant {
    std::string name, type_name, value;
};

struct PluginClass {
    ClassRecord* record = nullptr;
    std::string name, superclass_name, interface_names;
    uint32_t data_size = 0;
    uint32_t data_offset = 0; // where its own data starts, once resolved
    bool resolved = false;
    bool is_control = false;
    bool is_extension = false; // members added to a class of the runtime
    // Deques: entries stay where they are while later ones are added.
    std::deque<PluginProperty> properties;
    std::deque<PluginMethod> methods;
    std::vector<PluginConstant> constants;
    std::vector<PluginEvent> events;
    // Control classes: the description as registered (converted for
    // version 1), with default size and behaviour table.
    VELTControl control{};
    // The plug-in's destructor of a plain class, run before the runtime
    // drops the references its field setters kept.
    void (*plugin_destructor)(Object* object, ClassRecord* cls) = nullptr;
};

// A registered class by name (letter case ignored), or nullptr. The windows
// module uses it to make controls of plug-in classes from descriptions.
const PluginClass* find_plugin_class(std::string_view name);
const PluginClass* plugin_class_of(const ClassRecord* record);

// The property `name` of `cls` or its plug-in superclasses, or nullptr.
const PluginProperty* find_plugin_property(const PluginClass* cls, std::string_view name);

// Global methods by name, or nullptr.
const PluginMethod* find_plugin_method(std::string_view name);

// Every class registered so far, in registration order.
std::span<PluginClass* const> plugin_classes();
// A zeroed method table of `slots` entries for an interface of a plug-in
// class, owned by the registry until it is reset.
void** new_interface_table(size_t slots);

// The routine a "!" import names: "Class!Member" binds a method; an empty
// class name a global method; "Member.get" / "Member.set" a property's
// getter or setter (or a method's assignment form). A property accessor is
// bound through a routine that supplies the property's parameter word, so
// image code may push any word there. false when the class or member is
// unknown.
bool resolve_plugin_member(std::string_view class_name, std::string_view member, void*& address);

// The control module sets this so that properties flagged to redraw
// refresh the control after a change.
void set_control_redraw(void (*redraw)(Object* control));

// ---- Controls of plug-in classes in windows ----------------------------------

// What the control entries ask of the window and graphics modules, in
// window coordinates (the assembly point fills this in). Without a service
// the entry answers nil, 0 or false.
struct ControlServices {
    Object* (*graphics)(Object* control) = nullptr;
    uint32_t (*graphics_dc)(Object* graphics) = nullptr;
    // `rect` nullptr: the whole control.
    void (*invalidate)(Object* control, const platform::Rect* rect) = nullptr;
    bool (*bounds)(const Object* control, platform::Rect& out) = nullptr;
    uint32_t (*pane)(const Object* control) = nullptr;
    uint32_t (*window_native)(const Object* control) = nullptr;
    bool (*visible)(const Object* control) = nullptr;
    void (*set_visible)(Object* control, bool visible) = nullptr;
    bool (*shown_in_active_window)(const Object* control) = nullptr;
    // A pop-up menu's loop took the release of the press that opened it.
    void (*popup_consumed_release)() = nullptr;
    // Alt+key runs `run(control)`; key 0 removes the control's accelerator.
    void (*set_accelerator)(Object* control, char key, bool (*run)(Object* control)) = nullptr;
};
void set_control_services(const ControlServices& services);

// The behaviour routines of a control's plug-in class, for the window
// module. Each returns false when the class (or, for an application
// subclass, its plug-in ancestor) has no routine for the step.
bool draw_control(Object* control);
// `track`: the routine's answer, true when it wants the mouse until release.
bool control_mouse_down(Object* control, int32_t x, int32_t y, bool& track);
bool control_mouse_drag(Object* control, int32_t x, int32_t y);
bool control_mouse_up(Object* control, int32_t x, int32_t y);
// Sets a property the control's plug-in class declared from a description's
// text: converted by its type (a Picture or other object from a project
// item number, 0 for nil). false when no plug-in class declares `name`.
bool apply_control_property(Object* control, std::string_view name, std::string_view value);

// Forgets every registration (tests).
void reset_plugin_registry();

} // namespace rt::plugins
