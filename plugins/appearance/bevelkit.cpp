// bevelkit: the appearance controls. Its one export keeps the resolver,
// declares interface version 5 and registers the eight control classes.
#include "control_data.h"
#include "controls.h"
#include "runtime_calls.h"

using namespace bevelkit;

extern "C" __attribute__((visibility("default"))) void VELTPluginMain(VELTResolver resolver) {
    set_resolver(resolver);
    static Entry<void (*)(int32_t)> register_version{"RegisterPluginVersion"};
    static Entry<void* (*)(const void*)> register_control{"PluginRegisterControl"};
    if (auto declare = register_version())
        declare(5);
    auto add = register_control();
    if (!add)
        return;
    auto descriptions = control_descriptions();
    for (size_t i = 0; i < descriptions.size(); ++i)
        set_class_handle(Kind(i), add(descriptions[i]));
}
