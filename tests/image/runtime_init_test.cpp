// RuntimeInit on a fixture image: the application class, its start-up
// events, the argument tokens and the project items.
#include "fixture_image.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"

#include <gtest/gtest.h>

namespace {

const char kManifest[] = R"(
[project]
entry = "fixture_main"

[settings]
title = "Fixture"
messages = ["", "", "", "", "An exception of class %1 was not handled."]

[[class]]
name = "Application"
builtin = true

[[class]]
name = "MainRoutines"
size = 24
constructor = "MainRoutines_Constructor"

[[class]]
name = "TestApp"
super = "Application"
size = 28
events = [
  { name = "Open", code = "TestApp_Open" },
  { name = "OpenDocument", code = "TestApp_OpenDocument" },
  { name = "NewDocument", code = "TestApp_NewDocument" },
]

[[item]]
kind = "settings"

[[item]]
kind = "empty"

[[item]]
kind = "module"
class = "MainRoutines"
variable = "g_module_instance"
)";

// The entry point returns a pointer to the image's own record, so these fields must keep the
// image's order and types.
struct Results {
    int open_calls;
    int open_document_calls;
    int new_document_calls;
    int events_in_order;
    rt::Object* last_item;
    rt::Object* module;
    int module_constructor_calls;
};

// These collect every path the runtime hands to a folder item during one start() call.
std::vector<std::string> g_paths;
rt::Object* g_folder_item;

Results* start(const std::string& arguments) {
    // The image is loaded only on the first call, and later calls rerun its entry on the same
    // image.
    static fixture::Loaded image; // one image; RuntimeInit rebuilds from it
    if (!image.entry)
        image = fixture::load(FIXTURE_RUNTIME_INIT, kManifest);
    g_paths.clear();
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    // The hooks are installed just for this run and removed after it, so no other test calls into
    // these lambdas.
    hooks.new_folder_item = [] { return g_folder_item = rt::new_object(rt::object_class()); };
    hooks.set_folder_item_path = [](rt::Object*, std::string_view path) {
        g_paths.emplace_back(path);
    };
    rt::set_argument_text(arguments);
    // The Results record is the same object across runs, so its counters keep growing. Only
    // events_in_order is cleared, which is why the tests compare against a copy taken beforehand.
    static Results* results = nullptr;
    if (results)
        results->events_in_order = 0;
    results = reinterpret_cast<Results* (*)()>(image.entry)();
    hooks.new_folder_item = nullptr;
    hooks.set_folder_item_path = nullptr;
    return results;
}

TEST(RuntimeInit, WithoutArgumentsOpensThenAsksForANewDocument) {
    // This is a copy, because the next start() overwrites the record it points to.
    Results before = *start("");
    Results* r = start("");
    EXPECT_EQ(r->open_calls - before.open_calls, 1);
    EXPECT_EQ(r->new_document_calls - before.new_document_calls, 1);
    EXPECT_EQ(r->open_document_calls, before.open_document_calls);
    EXPECT_EQ(r->events_in_order, 13);
}

TEST(RuntimeInit, EachArgumentTokenOpensADocumentWithTheSameFolderItem) {
    Results before = *start("");
    // Tokens split on spaces only: the quoted pair stays one token, the tab stays inside "b\tc",
    // and the unclosed quote still yields "open".
    Results* r = start("\"two words\" b\tc \"open");
    EXPECT_EQ(g_paths, (std::vector<std::string>{"two words", "b\tc", "open"}));
    EXPECT_EQ(r->open_document_calls - before.open_document_calls, 3);
    EXPECT_EQ(r->new_document_calls, before.new_document_calls);
    // Each document was opened with the one folder item the hook made last.
    EXPECT_EQ(r->last_item, g_folder_item);
    EXPECT_EQ(r->events_in_order, 1222);
}

TEST(RuntimeInit, CreatesTheModuleInstanceAndKeepsProjectItemsByNumber) {
    Results* r = start("");
    ASSERT_NE(r->module, nullptr);
    // At least one call is expected, since the constructor may also have run in earlier start()
    // calls on the same image.
    EXPECT_GE(r->module_constructor_calls, 1);
    // Items are numbered from 1 in manifest order: settings, empty, module. The returned item
    // carries a reference that the test drops.
    rt::Object* item = RuntimeProjectObject(3);
    EXPECT_EQ(item, r->module);
    RuntimeUnlockObject(item);
    EXPECT_EQ(RuntimeProjectObject(0), nullptr);
    EXPECT_EQ(RuntimeProjectObject(2), nullptr); // an empty slot
    EXPECT_EQ(RuntimeProjectObject(1), nullptr); // settings make no object
}

TEST(RuntimeInit, TheApplicationObjectIsAnInstanceOfTheApplicationClass) {
    start("");
    rt::Object* app = rt::application_object();
    ASSERT_NE(app, nullptr);
    // Both checks must hold: the object is an instance of Application, and its class is exactly
    // image class 2.
    EXPECT_TRUE(rt::object_isa(app, rt::application_class()));
    EXPECT_EQ(app->cls, rt::image_class(2));
}

} // namespace
