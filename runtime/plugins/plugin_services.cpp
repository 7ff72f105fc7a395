// Runtime services plug-ins reach through the resolver: instances by class
// name, interface routines, the application's event handlers, Strings and
// references, and the runtime's defaults for controls.
#include "runtime/plugins/registry.h"

#include "runtime/objects/objects.h"

#include <cstring>

using namespace rt;
using namespace rt::plugins;

extern "C" void* PluginInstanceData(Object* object, void* class_handle) {
    auto* cls = static_cast<ClassRecord*>(class_handle);
    const PluginClass* plugin = plugin_class_of(cls);
    if (!object || !plugin || !class_inherits(object->cls, cls))
        return nullptr;
    return reinterpret_cast<uint8_t*>(object) + plugin->data_offset;
}

extern "C" Object* PluginNewInstance(const char* class_name) {
    ClassRecord* cls = class_name ? find_builtin_class(class_name) : nullptr;
    return cls && !cls->is_interface ? new_object(cls) : nullptr;
}

extern "C" void* GetInterfaceRoutine(Object* object, const char* interface_name,
                                     const char* method) {
    if (!object || !interface_name || !method)
        return nullptr;
    for (const ClassRecord* c = object->cls; c; c = c->superclass) {
        for (const InterfaceEntry& entry : c->interfaces) {
            if (!names_equal(entry.interface->name, interface_name))
                continue;
            const auto& wanted = entry.interface->methods;
            for (size_t i = 0; i < wanted.size(); ++i) {
                if (names_equal(wanted[i].name, method) && entry.methods &&
                    int32_t(i) < entry.method_count)
                    return entry.methods[i + 1];
            }
        }
    }
    return nullptr;
}

// The application's handler of `event`, one of the events the control's
// plug-in class declared; 0 when the application has none.
extern "C" void* GetEventInstance(Object* control, void* event) {
    if (!control || !event)
        return nullptr;
    for (const ClassRecord* c = control->cls; c; c = c->superclass) {
        const PluginClass* plugin = plugin_class_of(c);
        if (!plugin)
            continue;
        for (const PluginEvent& e : plugin->events) {
            if (e.source == event)
                return find_event_handler(control, e.declaration);
        }
    }
    return nullptr;
}

extern "C" double VELTGetVTVersion() {
    return 3.5;
}

extern "C" bool VELTinRuntime() {
    return true;
}

extern "C" String* PluginDefaultControlFont() {
    return make_string("System");
}

extern "C" String* PluginDefaultControlCaption() {
    return make_string("Untitled");
}

extern "C" int32_t PluginDefaultControlFontSize() {
    return 12;
}

extern "C" String* PluginInterpretConstantValue(String* value) {
    return retain_string(value);
}

extern "C" String* VELTLockString(String* s) {
    return retain_string(s);
}

extern "C" void VELTUnlockString(String* s) {
    RuntimeUnlockString(s);
}

extern "C" Object* VELTLockObject(Object* object) {
    return RuntimeLockObject(object);
}

extern "C" void VELTUnlockObject(Object* object) {
    RuntimeUnlockObject(object);
}

// A new String of `length` bytes (a negative length: up to the NUL).
extern "C" String* VELTBuildString(const char* bytes, int32_t length) {
    if (!bytes)
        return nullptr;
    return make_string(std::string_view(bytes, length < 0 ? std::strlen(bytes) : size_t(length)));
}

// The String's bytes, ending with a NUL; "" for nil.
extern "C" const char* StringGetCString(String* s) {
    return s ? reinterpret_cast<const char*>(s->text) + 1 : "";
}

// The String with its length byte first (at most 255 bytes counted).
extern "C" void* StringGetPString(String* s) {
    static uint8_t empty[2] = {0, 0};
    return s ? s->text : empty;
}
