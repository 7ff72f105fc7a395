// What plug-ins register, entered straight from their libraries: classes,
// properties, methods, constants and controls; the version rules; and the
// diagnostics of declarations and class resolution.
#include "platform/platform.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::plugins;

// Collects plug-in diagnostics in the order they are emitted; SetUp clears it before each test.
std::vector<std::string> g_diagnostics;

struct Registration : testing::Test {
    void SetUp() override {
        rt::install_runtime_modules();
        reset_plugin_registry();
        g_diagnostics.clear();
        set_diagnostic_output([](std::string_view line) { g_diagnostics.emplace_back(line); });
    }
    void TearDown() override { set_diagnostic_output(nullptr); }

    // Opens the library, runs its entry and then resolves superclasses and interfaces; a fatal
    // assertion here returns only from this helper, and the test goes on.
    static void enter(const char* path) {
        void* library = platform::open_library(path);
        ASSERT_TRUE(library) << platform::library_error();
        ASSERT_TRUE(enter_plugin(library, path));
        resolve_plugin_classes();
    }
};

// Casts the routine to a function with exactly the argument types given, so each call's argument
// types must match what the plug-in routine expects.
template <typename R, typename... A> R call(void* routine, A... args) {
    return reinterpret_cast<R (*)(A...)>(routine)(args...);
}

TEST_F(Registration, AClassGetsItsLayoutPropertiesMethodsAndConstants) {
    enter(COUNTER_PLUGIN);
    EXPECT_TRUE(g_diagnostics.empty());
    // The class is registered as Counter, so finding it as COUNTER shows that lookup ignores case.
    const PluginClass* counter = find_plugin_class("COUNTER");
    ASSERT_TRUE(counter);
    EXPECT_EQ(rt::find_builtin_class("Counter"), counter->record);
    EXPECT_EQ(counter->data_offset, 16u);
    // A 16-byte header plus 12 bytes of plug-in data gives 28; the plug-in's fields start at
    // data_offset.
    EXPECT_EQ(counter->record->instance_size, 28u);
    ASSERT_EQ(counter->constants.size(), 1u);
    EXPECT_EQ(counter->constants[0].name, "kLimit");
    EXPECT_EQ(counter->constants[0].type_name, "Integer");
    EXPECT_EQ(counter->constants[0].value, "100");

    rt::Object* object = PluginNewInstance("Counter");
    ASSERT_TRUE(object);
    const PluginProperty* count = find_plugin_property(counter, "count");
    ASSERT_TRUE(count && count->field);
    // A field property's parameter is its offset in the object, here 16, equal to data_offset, so
    // Count is the first data field.
    EXPECT_EQ(count->parameter, 16);
    EXPECT_EQ(call<uint32_t>(count->getter, object, count->parameter), 1u); // the constructor's
    void* add = nullptr;
    ASSERT_TRUE(resolve_plugin_member("Counter", "Add", add));
    call<void>(add, object, 4);
    // The constructor sets 1, and Add(4) makes 5.
    EXPECT_EQ(call<uint32_t>(count->getter, object, count->parameter), 5u);
    call<void>(count->setter, object, count->parameter, 7u);
    const PluginProperty* doubled = find_plugin_property(counter, "Doubled");
    ASSERT_TRUE(doubled && !doubled->field && !doubled->setter);
    // After Count = 7, the computed Doubled (no field, no setter) reads 14.
    EXPECT_EQ(call<int>(doubled->getter, object, 0), 14);

    const PluginProperty* label = find_plugin_property(counter, "Label");
    ASSERT_TRUE(label);
    rt::String* text = rt::make_string("lamp");
    call<void>(label->setter, object, label->parameter, text);
    // make_string gives one reference, and storing the string in Label takes a second.
    EXPECT_EQ(text->refs, 2);
    rt::String* read = call<rt::String*>(label->getter, object, label->parameter);
    EXPECT_EQ(rt::string_view_of(read), "lamp");
    // The getter hands back a locked reference, released here.
    RuntimeUnlockString(read);
    call<void>(label->setter, object, label->parameter, static_cast<rt::String*>(nullptr));
    // Setting Label to nil drops the property's reference, leaving only the test's own, released
    // next.
    EXPECT_EQ(text->refs, 1);
    RuntimeUnlockString(text);
    RuntimeUnlockObject(object);
}

TEST_F(Registration, AControlClassKeepsItsDescriptionEventsAndRedrawingSetter) {
    // Static so the captureless lambda converts to the function pointer set_control_redraw takes.
    static std::vector<rt::Object*> redrawn;
    set_control_redraw([](rt::Object* control) { redrawn.push_back(control); });
    enter(COUNTER_PLUGIN);
    const PluginClass* blinker = find_plugin_class("Blinker");
    ASSERT_TRUE(blinker && blinker->is_control);
    EXPECT_EQ(blinker->control.default_width, 24);
    EXPECT_EQ(blinker->control.default_height, 12);
    ASSERT_EQ(blinker->events.size(), 1u);
    EXPECT_STREQ(blinker->events[0].declaration->name, "Blink");
    EXPECT_STREQ(blinker->events[0].declaration->parameters, "times As Integer");
    EXPECT_STREQ(blinker->events[0].declaration->result, "Integer");
    // The event is copied into the class record's declared events as well as kept on the plug-in
    // class.
    ASSERT_EQ(blinker->record->declared_events.size(), 1u);

    rt::Object* control = PluginNewInstance("Blinker");
    const PluginProperty* lit = find_plugin_property(blinker, "Lit");
    ASSERT_TRUE(lit);
    call<void>(lit->setter, control, lit->parameter, true);
    EXPECT_TRUE(call<bool>(lit->getter, control, lit->parameter));
    // Setting Lit redrew the control exactly once.
    EXPECT_EQ(redrawn, std::vector<rt::Object*>{control});
    RuntimeUnlockObject(control);
    // Unhooks the redraw callback so later tests do not record into the vector.
    set_control_redraw(nullptr);
}

TEST_F(Registration, VersionRulesDecideWhatIsRegistered) {
    enter(RULES_PLUGIN);
    // RULES_PLUGIN exercises the version rules: members declared for too low a version are
    // dropped, a version 1 method comes from the library's exports, and the old control layout is
    // converted.
    EXPECT_EQ(find_plugin_method("TooEarly"), nullptr); // version 2 method
    EXPECT_EQ(find_plugin_class("TooEarly"), nullptr);  // classes need version 3
    const PluginMethod* legacy = find_plugin_method("Legacy");
    ASSERT_TRUE(legacy); // version 1: from the exports
    EXPECT_EQ(call<int>(legacy->function), 42);
    EXPECT_EQ(find_plugin_method("PastExports"), nullptr);
    const PluginClass* old = find_plugin_class("OldControl");
    ASSERT_TRUE(old); // converted first layout
    EXPECT_EQ(old->control.default_width, 30);
    EXPECT_NE(old->control.behaviour[VELT_BEHAVIOUR_CREATE], nullptr);
    EXPECT_EQ(find_plugin_class("IgnoredControl"), nullptr);
    ASSERT_TRUE(find_plugin_method("Fine"));
}

TEST_F(Registration, BadDeclarationsAndMissingClassesAreReported) {
    enter(RULES_PLUGIN);
    const std::vector<std::string> expected = {
        "Plugin method without a routine: PastExports() As Integer",
        "Invalid plugin method format: Broken(n As Integer",
        "Unknown type \"Widget\" in plugin method Odd(x As Widget)",
        "Invalid return type: Wrong() As Widget",
        "Duplicate plugin class: application",
        "Couldn't find Lost superclass: Ghost",
        "Couldn't find Lost interface : NoSuch",
    };
    // The whole vector is compared, so both wording and order are fixed: declaration errors come
    // first, then class resolution errors.
    EXPECT_EQ(g_diagnostics, expected);
    EXPECT_EQ(find_plugin_method("Broken"), nullptr);
    EXPECT_EQ(find_plugin_method("Odd"), nullptr);
    EXPECT_EQ(find_plugin_method("Wrong"), nullptr);
    // A duplicate of the built-in Application class leaves the built-in in place.
    EXPECT_EQ(rt::find_builtin_class("Application"), rt::application_class());
    const PluginClass* lost = find_plugin_class("Lost");
    ASSERT_TRUE(lost); // laid out as a class without a superclass
    EXPECT_EQ(lost->record->superclass, nullptr);
    // With its superclass missing, Lost is laid out from the root and has 24 bytes in all.
    EXPECT_EQ(lost->record->instance_size, 24u);
    ASSERT_EQ(lost->record->interfaces.size(), 1u);
    // The unknown interface is dropped, and only ActionSource stays.
    EXPECT_EQ(lost->record->interfaces[0].interface->name, "ActionSource");
}

TEST_F(Registration, ALibraryWithoutTheEntryIsNotEntered) {
    void* library = platform::open_library(NO_ENTRY_PLUGIN);
    ASSERT_TRUE(library);
    // A library without the plug-in entry is refused.
    EXPECT_FALSE(enter_plugin(library, "no_entry"));
}

TEST_F(Registration, TheResolverFindsEntriesInAnyCase) {
    // The resolver maps names to the runtime's own entry points, ignoring case, and returns null
    // for unknown names.
    EXPECT_EQ(resolve_entry("pluginregisterclass"), reinterpret_cast<void*>(&PluginRegisterClass));
    EXPECT_EQ(resolve_entry("RuntimeLockObject"), reinterpret_cast<void*>(&RuntimeLockObject));
    EXPECT_EQ(resolve_entry("NoSuchEntry"), nullptr);
    EXPECT_EQ(VELTGetVTVersion(), 3.5);
    rt::String* font = PluginDefaultControlFont();
    EXPECT_EQ(rt::string_view_of(font), "System");
    EXPECT_STREQ(StringGetCString(font), "System");
    // The Pascal form starts with a length byte: 6 for "System".
    EXPECT_EQ(static_cast<uint8_t*>(StringGetPString(font))[0], 6);
    RuntimeUnlockString(font);
}

} // namespace
