// bevelkit, the appearance plug-in, entered from its built library: the
// eight control classes in order with their sizes, members and events, and
// the bevel button's menu rows.
#include "platform/platform.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::plugins;

// Loads the bevelkit plug-in library into a freshly reset plug-in registry before each test and
// checks what it registers: the eight control classes in order with their sizes and member counts,
// the bevel button's methods, its second event, its ActionSource interface and the offset of its
// Value field, its menu-row routines called through resolved pointers, and interface routine
// lookup by name. Diagnostics printed while the library is entered are collected in g_diagnostics,
// so a test can require that each of them concerns the Picture class.
std::vector<std::string> g_diagnostics;

struct Bevelkit : testing::Test {
    // Order matters: modules are installed and the registry emptied before the library is entered,
    // the capturing sink is set before entry so its messages are collected, and
    // resolve_plugin_classes runs only after entry has registered the classes.
    void SetUp() override {
        rt::install_runtime_modules();
        reset_plugin_registry();
        g_diagnostics.clear();
        set_diagnostic_output([](std::string_view line) { g_diagnostics.emplace_back(line); });
        // open_library returns null on failure, and library_error then supplies the text shown
        // with the failed assertion.
        void* library = platform::open_library(BEVELKIT);
        ASSERT_TRUE(library) << platform::library_error();
        ASSERT_TRUE(enter_plugin(library, "bevelkit.so"));
        resolve_plugin_classes();
    }
    // Detaches the capturing sink so later code no longer appends to g_diagnostics.
    void TearDown() override { set_diagnostic_output(nullptr); }
};

TEST_F(Bevelkit, RegistersTheEightControlsInOrderWithTheirDefaultSizes) {
    struct Expected {
        const char* name;
        int32_t width, height;
        size_t properties, events;
    };
    // Picture properties need the runtime's Picture class (Icon, Image).
    bool pictures = rt::find_builtin_class("Picture") != nullptr;
    // Rows follow registration order, so index i here must match classes[i]; BevelButton counts 18
    // properties with Picture present and 17 without, and ImageWell 1 or 0.
    const Expected expected[] = {
        {"BevelButton", 60, 22, pictures ? 18u : 17u, 3},
        {"ChasingArrows", 16, 16, 0, 0},
        {"LittleArrows", 13, 23, 0, 2},
        {"Placard", 64, 64, 1, 3},
        {"Separator", 64, 4, 0, 0},
        {"PopupArrow", 10, 10, 1, 3},
        {"DisclosureTriangle", 12, 12, 2, 1},
        {"ImageWell", 32, 32, pictures ? 1u : 0u, 3},
    };
    auto classes = plugin_classes();
    ASSERT_EQ(classes.size(), std::size(expected));
    for (size_t i = 0; i < classes.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(classes[i]->name, e.name);
        EXPECT_TRUE(classes[i]->is_control) << e.name;
        EXPECT_EQ(classes[i]->control.version, 5u) << e.name;
        EXPECT_EQ(classes[i]->control.default_width, e.width) << e.name;
        EXPECT_EQ(classes[i]->control.default_height, e.height) << e.name;
        EXPECT_EQ(classes[i]->properties.size(), e.properties) << e.name;
        EXPECT_EQ(classes[i]->events.size(), e.events) << e.name;
        // The built-in class found by name must be the very record the plug-in class holds, so
        // each control is reachable through the runtime's class lookup.
        EXPECT_EQ(rt::find_builtin_class(e.name), classes[i]->record) << e.name;
    }
    // Every diagnostic line must name "Picture" in quotes; any other complaint raised during
    // loading fails the test.
    for (const std::string& line : g_diagnostics)
        EXPECT_NE(line.find("\"Picture\""), std::string::npos) << line;
}

TEST_F(Bevelkit, TheBevelButtonHasItsMethodsEventsAndInterface) {
    const PluginClass* button = find_plugin_class("BevelButton");
    ASSERT_TRUE(button);
    std::vector<std::string> methods;
    for (const PluginMethod& m : button->methods)
        methods.push_back(m.declaration.name);
    // The vectors are compared whole, so both the order and the count of the eight methods are
    // checked.
    EXPECT_EQ(methods,
              (std::vector<std::string>{"DeleteAllRows", "AddRow", "AddSeparator", "RemoveRow",
                                        "InsertRow", "List", "addActionNotificationReceiver",
                                        "removeActionNotificationReceiver"}));
    EXPECT_STREQ(button->events[1].declaration->name, "MouseDown");
    EXPECT_STREQ(button->events[1].declaration->result, "Boolean");
    ASSERT_EQ(button->record->interfaces.size(), 1u);
    EXPECT_EQ(button->record->interfaces[0].interface->name, "ActionSource");
    const PluginProperty* value = find_plugin_property(button, "Value");
    ASSERT_TRUE(value && value->field);
    // The property's parameter is the absolute offset of its field within the object, the class's
    // data block start plus 40; for example, a data_offset of 24 gives 64.
    EXPECT_EQ(value->parameter, int32_t(button->data_offset + 40));
}

TEST_F(Bevelkit, MenuRowsAreAddedInsertedReadAndReplaced) {
    // The test owns the returned reference and unlocks it at the end.
    rt::Object* button = PluginNewInstance("BevelButton");
    ASSERT_TRUE(button);
    // A failed lookup is reported with the member's name and leaves routine null.
    auto member = [](const char* name) {
        void* routine = nullptr;
        EXPECT_TRUE(resolve_plugin_member("BevelButton", name, routine)) << name;
        return routine;
    };
    // Each routine is cast to its C signature: the instance comes first, rows are zero-based int32
    // indexes and texts are runtime Strings.
    auto add_row = reinterpret_cast<void (*)(rt::Object*, rt::String*)>(member("AddRow"));
    auto insert_row =
        reinterpret_cast<void (*)(rt::Object*, int32_t, rt::String*)>(member("InsertRow"));
    auto remove_row = reinterpret_cast<void (*)(rt::Object*, int32_t)>(member("RemoveRow"));
    auto add_separator = reinterpret_cast<void (*)(rt::Object*)>(member("AddSeparator"));
    auto list = reinterpret_cast<rt::String* (*)(rt::Object*, int32_t)>(member("List"));
    // The setter of the List property is resolved under the name List.set.
    auto set_list =
        reinterpret_cast<void (*)(rt::Object*, int32_t, rt::String*)>(member("List.set"));
    // List hands back a String that the caller must unlock, so each read converts it and then
    // releases it.
    auto text = [&](int32_t row) {
        rt::String* s = list(button, row);
        std::string out = rt::to_std_string(s);
        RuntimeUnlockString(s);
        return out;
    };
    rt::String* one = rt::make_string("one");
    rt::String* two = rt::make_string("two");
    // After AddRow one, AddSeparator and InsertRow at 0, the rows are two, one and the separator,
    // which reads as "-"; row 3 is past the end and reads as empty.
    add_row(button, one);
    add_separator(button);
    insert_row(button, 0, two);
    EXPECT_EQ(text(0), "two");
    EXPECT_EQ(text(1), "one");
    EXPECT_EQ(text(2), "-");
    EXPECT_EQ(text(3), "");
    // Row 1 becomes two, then removing row 0 leaves two and "-"; removing row 7, beyond the two
    // remaining rows, changes nothing.
    set_list(button, 1, two);
    remove_row(button, 0);
    EXPECT_EQ(text(0), "two");
    remove_row(button, 7); // ignored
    EXPECT_EQ(text(1), "-");
    RuntimeUnlockString(one);
    RuntimeUnlockString(two);
    RuntimeUnlockObject(button);
}

// The bevel button implements ActionSource: GetInterfaceRoutine finds its
// routines for the interface's methods by name, letter case ignored.
TEST_F(Bevelkit, TheBevelButtonsActionSourceRoutinesAreFoundByInterface) {
    rt::Object* button = PluginNewInstance("BevelButton");
    ASSERT_TRUE(button);
    void* add = nullptr;
    void* remove = nullptr;
    ASSERT_TRUE(resolve_plugin_member("BevelButton", "addActionNotificationReceiver", add));
    ASSERT_TRUE(resolve_plugin_member("BevelButton", "removeActionNotificationReceiver", remove));
    struct Case {
        rt::Object* object;
        const char* interface;
        const char* method;
        void* want;
    };
    // Both names match regardless of case; PerformAction under ActionSource yields null, as does
    // actionNotificationReceiver, which the button does not implement, and a null object yields
    // null.
    const Case cases[] = {
        {button, "ActionSource", "addActionNotificationReceiver", add},
        {button, "actionsource", "REMOVEACTIONNOTIFICATIONRECEIVER", remove},
        {button, "ActionSource", "PerformAction", nullptr},
        {button, "actionNotificationReceiver", "PerformAction", nullptr},
        {nullptr, "ActionSource", "addActionNotificationReceiver", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetInterfaceRoutine(c.object, c.interface, c.method), c.want)
            << c.interface << "." << c.method;
    RuntimeUnlockObject(button);
}

} // namespace
