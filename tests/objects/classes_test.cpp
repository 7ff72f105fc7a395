// Classes: building the class table from image records, type tests, and
// finding event, menu and interface routines along the class chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_classes.h"

using namespace objects_test;
using rt::ClassRecord;
using rt::Object;

namespace {

// Distinct fake code addresses; lookups only compare them.
void* code(int n) {
    // Adding n to a fixed base keeps every address nonzero, so none equals the nullptr the tests
    // use for "not found", and code(3) and code(4) compare unequal.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + n));
}

// Collects each line the runtime sends to the class debug hook, so a test can count and search the
// lines its own build() produced.
std::vector<std::string> g_debug;
void capture_debug(std::string_view line) {
    g_debug.emplace_back(line);
}

class ClassesTest : public ::testing::Test {
  protected:
    // Draining pending assertions first means later take_assertions() comparisons see only this
    // test's. Clearing g_debug keeps counts such as g_debug.size() == 1 limited to the current
    // test.
    void SetUp() override {
        take_assertions();
        g_debug.clear();
        rt::set_class_debug_output(capture_debug);
    }
    // Clears the hook so that debug output after this test no longer lands in g_debug.
    void TearDown() override { rt::set_class_debug_output(nullptr); }
};

// Builds one class with two entries in each list and checks the order. Interfaces, event handlers
// and menu handlers come out reversed (I2, Close and EditUndo first), while methods keep
// declaration order (m1 first). An event's key stays with its handler, so Close keeps 8.
TEST_F(ClassesTest, ListsAreBuiltNewestFirstExceptMethods) {
    ImageClasses image;
    int32_t i1 = image.add({.name = "I1", .is_interface = true});
    int32_t i2 = image.add({.name = "I2", .is_interface = true});
    int32_t k = image.add({.instance_size = 16,
                           .name = "K",
                           .interfaces = {i1, i2},
                           .methods = {{"m1", code(1)}, {"m2", code(2)}},
                           .events = {{"Open", code(3), 7}, {"Close", code(4), 8}},
                           .menu_handlers = {{"FileQuit", code(5)}, {"EditUndo", code(6)}},
                           .virtual_table = {code(9), nullptr}});
    // Lookups come after build(), and the indices that add() returned are what rt::image_class
    // takes.
    image.build();
    ClassRecord* cls = rt::image_class(k);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->marker, 3u);
    EXPECT_EQ(cls->name, "K");
    ASSERT_EQ(cls->methods.size(), 2u);
    EXPECT_EQ(cls->methods[0].name, "m1");
    ASSERT_EQ(cls->interfaces.size(), 2u);
    EXPECT_EQ(cls->interfaces[0].interface, rt::image_class(i2));
    ASSERT_EQ(cls->event_handlers.size(), 2u);
    EXPECT_EQ(cls->event_handlers[0].name, "Close");
    EXPECT_EQ(cls->event_handlers[0].key, 8);
    ASSERT_EQ(cls->menu_handlers.size(), 2u);
    EXPECT_EQ(cls->menu_handlers[0].name, "EditUndo");
    // The length counts the nullptr slot too: two entries given, length 2.
    ASSERT_EQ(cls->virtual_table_length, 2u);
    EXPECT_EQ(cls->virtual_table[0], code(9));
}

// Built-in names match regardless of case, so "APPLICATION" finds the runtime's Application class.
// An unknown name leaves its slot null and reports one assertion on build. Creating an object from
// that index returns nullptr and reports its own assertion.
TEST_F(ClassesTest, BuiltinReferencesResolveByFoldedName) {
    ImageClasses image;
    int32_t app = image.builtin("APPLICATION");
    int32_t missing = image.builtin("NoSuchClass");
    image.build();
    EXPECT_EQ(rt::image_class(app), rt::application_class());
    EXPECT_EQ(rt::image_class(missing), nullptr);
    EXPECT_EQ(take_assertions(), std::vector<std::string>{"2 :0"});
    EXPECT_EQ(RuntimeNewObject(missing), nullptr);
    EXPECT_EQ(take_assertions(), std::vector<std::string>{"4 RuntimeMain.cpp:1161"});
}

TEST_F(ClassesTest, PluginClassesComeAfterTheRuntimesOwn) {
    // Static storage keeps these records alive after the test, since the runtime is handed their
    // addresses and find_builtin_class returns them.
    static ClassRecord plugin_application;
    plugin_application.name = "Application";
    static ClassRecord separator;
    separator.name = "Separator";
    rt::register_plugin_class(&plugin_application);
    rt::register_plugin_class(&separator);
    // Plugin classes are searched after the runtime's built-ins. A plugin's "Application"
    // therefore does not shadow the built-in one, while a name only a plugin has ("SEPARATOR")
    // resolves, case-insensitively, to the plugin's record.
    EXPECT_EQ(rt::find_builtin_class("application"), rt::application_class());
    EXPECT_EQ(rt::find_builtin_class("SEPARATOR"), &separator);
}

// The super field holds another record's index; Self has none and gets a null superclass. Small
// (20) is smaller than its superclass Big (40), which yields exactly one debug line naming both
// classes and sizes. Big under Application produces no line.
TEST_F(ClassesTest, SuperclassesLinkAndSmallSizesAreReported) {
    ImageClasses image;
    int32_t app = image.builtin("Application");
    int32_t big = image.add({.instance_size = 40, .name = "Big", .super = app});
    int32_t small = image.add({.instance_size = 20, .name = "Small", .super = big});
    int32_t self = image.add({.instance_size = 20, .name = "Self"});
    image.build();
    EXPECT_EQ(rt::image_class(big)->superclass, rt::application_class());
    EXPECT_EQ(rt::image_class(small)->superclass, rt::image_class(big));
    EXPECT_EQ(rt::image_class(self)->superclass, nullptr);
    ASSERT_EQ(g_debug.size(), 1u);
    EXPECT_NE(g_debug[0].find("Bad class object size Small 20 Big 40"), std::string::npos);
}

// A names B (index 1) and B names A (index 0), forming a loop. Build links A to B but leaves B
// unlinked, so the chain ends. C names itself (index 2) and D an index past the table (99); both
// stay unlinked.
TEST_F(ClassesTest, SuperclassLoopsAndBadIndicesAreNotLinked) {
    ImageClasses image;
    int32_t a = image.add({.name = "A", .super = 1});
    int32_t b = image.add({.name = "B", .super = 0});
    int32_t c = image.add({.name = "C", .super = 2});
    int32_t d = image.add({.name = "D", .super = 99});
    image.build();
    EXPECT_EQ(rt::image_class(a)->superclass, rt::image_class(b));
    EXPECT_EQ(rt::image_class(b)->superclass, nullptr);
    EXPECT_EQ(rt::image_class(c)->superclass, nullptr);
    EXPECT_EQ(rt::image_class(d)->superclass, nullptr);
    Object* o = RuntimeNewObject(a); // chains must end for creation to end
    // With A linked to B, an A object tests as a B.
    EXPECT_TRUE(RuntimeObjectIsa(o, b));
    RuntimeUnlockObject(o);
}

// Shape's methods are numbered 1 and 2 while an ordinary class's are 0, so the entry's table is
// filled from slot 1. Slot 1 (Area) gets Sub's own code(3), and slot 2 (Draw) falls back to Base's
// "draw" code(1). Method names therefore match regardless of case.
TEST_F(ClassesTest, InterfaceMethodTablesFollowInterfaceOrder) {
    ImageClasses image;
    int32_t shape = image.add(
        {.name = "Shape", .is_interface = true, .methods = {{"Area", nullptr}, {"Draw", nullptr}}});
    int32_t base = image.add({.name = "Base", .methods = {{"draw", code(1)}, {"area", code(2)}}});
    int32_t sub = image.add(
        {.name = "Sub", .super = base, .interfaces = {shape}, .methods = {{"Area", code(3)}}});
    image.build();
    const ClassRecord* cls = rt::image_class(sub);
    ASSERT_EQ(cls->interfaces.size(), 1u);
    const rt::InterfaceEntry& entry = cls->interfaces[0];
    ASSERT_EQ(entry.method_count, 2);
    EXPECT_EQ(entry.methods[1], code(3)); // Area: the subclass's own
    EXPECT_EQ(entry.methods[2], code(1)); // Draw: found in the superclass
    const ClassRecord* interface = rt::image_class(shape);
    EXPECT_EQ(interface->methods[0].number, 1);
    EXPECT_EQ(interface->methods[1].number, 2);
    EXPECT_EQ(rt::image_class(base)->methods[0].number, 0);
    // Sub and Base carry equal build stamps after the single build().
    EXPECT_EQ(cls->build_stamp, rt::image_class(base)->build_stamp);
    EXPECT_TRUE(take_assertions().empty());
}

// K has no Area, so its slot stays nullptr and build reports two assertions in the order shown.
// Draw is still filled with K's code(1).
TEST_F(ClassesTest, MissingInterfaceMethodShowsBothAssertions) {
    ImageClasses image;
    int32_t shape = image.add(
        {.name = "Shape", .is_interface = true, .methods = {{"Area", nullptr}, {"Draw", nullptr}}});
    int32_t k = image.add({.name = "K", .interfaces = {shape}, .methods = {{"Draw", code(1)}}});
    image.build();
    std::vector<std::string> expected{"2 objects.cpp:2389", "4 objects.cpp:6036"};
    EXPECT_EQ(take_assertions(), expected);
    EXPECT_EQ(rt::image_class(k)->interfaces[0].methods[1], nullptr);
    EXPECT_EQ(rt::image_class(k)->interfaces[0].methods[2], code(1));
}

// Each case checks RuntimeObjectIsa on a Sub object. Its own class, its superclass and an
// interface inherited from Base are true. Another interface, an unrelated class, a null object,
// and indices below zero or past the table are false.
TEST_F(ClassesTest, TypeTests) {
    ImageClasses image;
    int32_t printable = image.add({.name = "Printable", .is_interface = true});
    int32_t other_if = image.add({.name = "Other", .is_interface = true});
    int32_t base = image.add({.name = "Base", .interfaces = {printable}});
    int32_t sub = image.add({.name = "Sub", .super = base});
    int32_t unrelated = image.add({.name = "Unrelated"});
    image.build();
    Object* o = RuntimeNewObject(sub);
    struct Case {
        Object* object;
        int32_t index;
        bool isa;
    } cases[] = {
        {o, sub, true},        {o, base, true},       {o, printable, true}, {o, other_if, false},
        {o, unrelated, false}, {nullptr, sub, false}, {o, -1, false},       {o, 500, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuntimeObjectIsa(c.object, c.index), c.isa) << c.index;
    }
    RuntimeCheckCast(nullptr, unrelated); // nil passes
    // Sub implements Printable only through Base's interface list, so the cast relies on the
    // superclass walk.
    RuntimeCheckCast(o, printable);
    RuntimeUnlockObject(o);
}

// Classes A (declares nothing) and B under the built-in Application, which
// declares Open.
TEST_F(ClassesTest, EventHandlerNearestTheDeclaringClassWins) {
    ImageClasses image;
    int32_t app = image.builtin("Application");
    int32_t a = image.add({.name = "A", .super = app, .events = {{"Open", code(1), 0}}});
    int32_t b = image.add(
        {.name = "B", .super = a, .events = {{"open", code(2), 0}, {"Close", code(3), 0}}});
    image.build();
    Object* o = RuntimeNewObject(b);
    // Names match regardless of case. "Open" resolves to A's code(1) even though B defines "open",
    // because the handler nearest the declaring Application wins. "NewDocument" has no handler in
    // the chain and gives nullptr.
    EXPECT_EQ(rt::find_event_handler(o, "Open"), code(1));
    EXPECT_EQ(rt::find_event_handler(o, "CLOSE"), code(3));
    EXPECT_EQ(rt::find_event_handler(o, "NewDocument"), nullptr);
    // Looking up by Application's own declaration object gives the same handler as looking up by
    // name.
    const rt::EventDeclaration* open = rt::application_class()->declared_events[0];
    EXPECT_EQ(rt::find_event_handler(o, open), code(1));
    RuntimeUnlockObject(o);
}

TEST_F(ClassesTest, AMiddleClassDeclaringTheSameNameHidesHandlersBelowIt) {
    // Two declarations with equal contents but different addresses, so lookups by declaration can
    // tell them apart.
    static const rt::EventDeclaration paint{"Paint", "", "", 0, 0};
    static const rt::EventDeclaration middle_paint{"Paint", "", "", 0, 0};
    static ClassRecord root;
    root.name = "PaintRoot";
    root.declared_events = {&paint};
    rt::register_builtin_class(&root);

    ImageClasses image;
    int32_t r = image.builtin("PaintRoot");
    int32_t top = image.add({.name = "Top", .super = r, .events = {{"Paint", code(1), 0}}});
    int32_t mid = image.add({.name = "Mid", .super = top});
    int32_t leaf = image.add({.name = "Leaf", .super = mid, .events = {{"Paint", code(2), 0}}});
    image.build();
    // Set after build() so that the declaration sits on the built Mid record.
    rt::image_class(mid)->declared_events = {&middle_paint};
    Object* o = RuntimeNewObject(leaf);
    // By root's declaration the walk finds Top's handler, the nearest below PaintRoot. By Mid's
    // declaration it finds Leaf's, the only handler below Mid.
    EXPECT_EQ(rt::find_event_handler(o, &paint), code(1));
    EXPECT_EQ(rt::find_event_handler(o, &middle_paint), code(2));
    EXPECT_EQ(rt::find_event_handler(o, "Paint"), code(2)); // Mid's declaration is met first
    RuntimeUnlockObject(o);
}

// Hook lookup by key prefers the object's own class: key 11 finds Sub's Open, code(3), before
// Base's; 12 finds Sub's Paint; 13 matches nothing. Sub's "filequit" shadows Base's FileQuit
// regardless of case.
TEST_F(ClassesTest, HookCodeMenuHandlersAndVirtualTable) {
    ImageClasses image;
    int32_t base = image.add({.name = "Base",
                              .events = {{"Open", code(1), 11}},
                              .menu_handlers = {{"FileQuit", code(4)}},
                              .virtual_table = {code(8)}});
    int32_t sub = image.add({.name = "Sub",
                             .super = base,
                             .events = {{"Paint", code(2), 12}, {"Open", code(3), 11}},
                             .menu_handlers = {{"EditUndo", code(5)}, {"filequit", code(6)}},
                             .virtual_table = {code(9), code(10)}});
    image.build();
    Object* o = RuntimeNewObject(sub);
    struct HookCase {
        int32_t key;
        void* expected;
    } hooks[] = {{11, code(3)}, {12, code(2)}, {13, nullptr}};
    for (const HookCase& c : hooks)
        EXPECT_EQ(RuntimeFindHookCode(o, c.key), c.expected) << c.key;
    // A null object yields nullptr.
    EXPECT_EQ(RuntimeFindHookCode(nullptr, 11), nullptr);
    EXPECT_EQ(rt::find_menu_handler(o, "FILEQUIT"), code(6));
    EXPECT_EQ(rt::find_menu_handler(o, "EditUndo"), code(5));
    EXPECT_EQ(rt::find_menu_handler(o, "HelpAbout"), nullptr);
    // Indices read Sub's own two-entry table: 1 is code(10), while 2 (past the end) and -1 give
    // nullptr.
    EXPECT_EQ(PluginVirtualTableEntry(o, 1), code(10));
    EXPECT_EQ(PluginVirtualTableEntry(o, 2), nullptr);
    EXPECT_EQ(PluginVirtualTableEntry(o, -1), nullptr);
    RuntimeUnlockObject(o);
}

} // namespace
