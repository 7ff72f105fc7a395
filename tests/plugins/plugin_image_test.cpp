// A fixture image carrying the counter plug-in: the builder embeds it,
// RuntimeInit installs it into the player's folder and enters it, and the
// image's "!" imports reach its method, class and control.
#include "fixture_image.h"
#include "runtime/modules.h"
#include "runtime/plugins/plugins.h"
#include "tools/imagebuild/build_error.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string manifest_with(const std::string& library) {
    return R"(
[project]
entry = "fixture_main"

[imports]
plugin_triple = "!!Triple"
counter_add = "!Counter!Add"
counter_total = "!Counter!Total"
counter_doubled = "!Counter!Doubled.get"
counter_count_get = "!Counter!Count.get"
counter_count_set = "!Counter!Count.set"
counter_label_get = "!Counter!Label.get"
counter_label_set = "!Counter!Label.set"
counter_scaled_get = "!Counter!Scaled.get"
counter_scaled_set = "!Counter!Scaled.set"
blinker_fire = "!Blinker!Fire"
blinker_lit_get = "!Blinker!Lit.get"
blinker_lit_set = "!Blinker!Lit.set"
blinker_is_lit = "!Blinker!IsLit"

[[class]]
name = "Counter"
builtin = true

[[class]]
name = "Blinker"
builtin = true

[[class]]
name = "MyBlinker"
super = "Blinker"
size = 20
events = [{ name = "Blink", code = "MyBlinker_Blink" }]

[[plugin]]
name = "counter.so"
library = ")" +
           library + R"("
)";
}

// The layout must match, field for field, the structure the fixture image's entry fills and
// returns a pointer to.
struct Results {
    int triple;
    int total;
    int doubled;
    int fired;
    int blinks_seen;
    int count_read;
    int total_after_set;
    int label_refs_kept;
    int label_read_is_set;
    int label_refs_released;
    double scaled_read;
    int total_after_scaled;
    int lit_seen_by_plugin;
    int lit_read;
    int blinker_refs;
};

// Collects every diagnostic the plug-in code emits during a test; SetUp clears it.
std::vector<std::string> g_diagnostics;

struct PluginImage : testing::Test {
    fixture::TempFolder data_home;
    void SetUp() override {
        // Set before the image loads, so RuntimeInit installs the library under this test's
        // temporary folder rather than the real data folder.
        setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
        rt::install_runtime_modules();
        // Resetting the registry keeps classes entered by earlier tests from being found in this
        // one.
        rt::plugins::reset_plugin_registry();
        g_diagnostics.clear();
        rt::plugins::set_diagnostic_output(
            [](std::string_view line) { g_diagnostics.emplace_back(line); });
    }
    // Unhooks the collector so later output does not land in this vector.
    void TearDown() override { rt::plugins::set_diagnostic_output(nullptr); }
};

TEST_F(PluginImage, ImageCodeCallsWhatTheEmbeddedPluginRegistered) {
    fixture::Loaded image = fixture::load(FIXTURE_PLUGIN_IMAGE, manifest_with(COUNTER_PLUGIN));
    ASSERT_TRUE(image.entry);
    // The image's entry runs the image code and returns its Results.
    auto* r = reinterpret_cast<Results* (*)()>(image.entry)();
    // gtest evaluates the streamed message only on failure, so front() is reached only when the
    // vector is non-empty.
    EXPECT_TRUE(g_diagnostics.empty()) << g_diagnostics.front();
    EXPECT_EQ(r->triple, 42);
    EXPECT_EQ(r->total, 6); // 1 from the constructor, then Add(5)
    EXPECT_EQ(r->doubled, 12);
    EXPECT_EQ(r->blinks_seen, 3);
    EXPECT_EQ(r->fired, 30); // the image's handler's answer came back through the plug-in
    // Property imports, called from image code with 0 as the parameter word:
    // each reaches the field (or the plug-in's own accessor) the property
    // declares, never the object's header.
    struct Case {
        const char* what;
        double got, want;
    };
    // Expected and actual values are doubles so the integer results and scaled_read share one
    // table; Scaled = 2.5 leaves Total() at 10, consistent with 4 times 2.5.
    const Case cases[] = {
        {"Count read after Count = 40", double(r->count_read), 40},
        {"Total() after Count = 40", double(r->total_after_set), 40},
        {"Scaled (its own getter, parameter 4)", r->scaled_read, 10},
        {"Total() after Scaled = 2.5", double(r->total_after_scaled), 10},
        {"references Label = text adds", double(r->label_refs_kept), 1},
        {"Label returns what was set", double(r->label_read_is_set), 1},
        {"references left after Label = nil", double(r->label_refs_released), 0},
        {"the plug-in sees Lit = True (a control's field)", double(r->lit_seen_by_plugin), 1},
        {"Lit read after Lit = True", double(r->lit_read), 1},
        {"the blinker's header untouched", double(r->blinker_refs), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // The library RuntimeInit installed must match the built counter.so byte for byte.
    std::ifstream installed(data_home.file("quillmoor/plugins/counter.so"), std::ios::binary);
    std::ifstream built(COUNTER_PLUGIN, std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(installed), {},
                           std::istreambuf_iterator<char>(built)));
}

TEST_F(PluginImage, TheLibraryStoredLastIsInstalledFirst) {
    // rules.so is stored after counter.so in the manifest.
    std::string manifest = manifest_with(COUNTER_PLUGIN) + R"(
[[plugin]]
name = "rules.so"
library = ")" + RULES_PLUGIN +
                           "\"\n";
    fixture::Loaded image = fixture::load(FIXTURE_PLUGIN_IMAGE, manifest);
    auto* r = reinterpret_cast<Results* (*)()>(image.entry)();
    EXPECT_EQ(r->total, 6);
    // Registered classes in entry order: rules.so's class comes first, so the library stored last
    // was entered first.
    auto classes = rt::plugins::plugin_classes();
    // At least two classes are required before front() and back() are read.
    ASSERT_GE(classes.size(), 2u);
    EXPECT_EQ(classes.front()->name, "OldControl"); // rules.so's first class
    EXPECT_EQ(classes.back()->name, "Blinker");     // counter.so's last
}

TEST_F(PluginImage, TheBuilderRefusesALibraryThatIsNotAnI386SharedObject) {
    fixture::TempFolder folder;
    // A shell script named .so, which the builder must refuse before embedding it.
    fixture::write_text(folder.file("fake.so"), "#!/bin/sh\necho not a library\n");
    try {
        fixture::build(FIXTURE_PLUGIN_IMAGE, manifest_with(folder.file("fake.so")));
        // Reached only if build returns normally instead of throwing.
        FAIL() << "the builder embedded a script";
    } catch (const imagebuild::BuildError& e) {
        // Only the key phrase of the builder's message is checked.
        EXPECT_NE(std::string(e.what()).find("not an ELF shared object for i386"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
