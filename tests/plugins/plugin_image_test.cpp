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
blinker_fire = "!Blinker!Fire"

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

struct Results {
    int triple;
    int total;
    int doubled;
    int fired;
    int blinks_seen;
};

std::vector<std::string> g_diagnostics;

struct PluginImage : testing::Test {
    fixture::TempFolder data_home;
    void SetUp() override {
        setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
        rt::install_runtime_modules();
        rt::plugins::reset_plugin_registry();
        g_diagnostics.clear();
        rt::plugins::set_diagnostic_output(
            [](std::string_view line) { g_diagnostics.emplace_back(line); });
    }
    void TearDown() override { rt::plugins::set_diagnostic_output(nullptr); }
};

TEST_F(PluginImage, ImageCodeCallsWhatTheEmbeddedPluginRegistered) {
    fixture::Loaded image = fixture::load(FIXTURE_PLUGIN_IMAGE, manifest_with(COUNTER_PLUGIN));
    ASSERT_TRUE(image.entry);
    auto* r = reinterpret_cast<Results* (*)()>(image.entry)();
    EXPECT_TRUE(g_diagnostics.empty()) << g_diagnostics.front();
    EXPECT_EQ(r->triple, 42);
    EXPECT_EQ(r->total, 6); // 1 from the constructor, then Add(5)
    EXPECT_EQ(r->doubled, 12);
    EXPECT_EQ(r->blinks_seen, 3);
    EXPECT_EQ(r->fired, 30); // the image's handler's answer came back through the plug-in
    std::ifstream installed(data_home.file("quillmoor/plugins/counter.so"), std::ios::binary);
    std::ifstream built(COUNTER_PLUGIN, std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(installed), {},
                           std::istreambuf_iterator<char>(built)));
}

TEST_F(PluginImage, TheLibraryStoredLastIsInstalledFirst) {
    std::string manifest = manifest_with(COUNTER_PLUGIN) + R"(
[[plugin]]
name = "rules.so"
library = ")" + RULES_PLUGIN +
                           "\"\n";
    fixture::Loaded image = fixture::load(FIXTURE_PLUGIN_IMAGE, manifest);
    auto* r = reinterpret_cast<Results* (*)()>(image.entry)();
    EXPECT_EQ(r->total, 6);
    auto classes = rt::plugins::plugin_classes();
    ASSERT_GE(classes.size(), 2u);
    EXPECT_EQ(classes.front()->name, "OldControl"); // rules.so's first class
    EXPECT_EQ(classes.back()->name, "Blinker");     // counter.so's last
}

TEST_F(PluginImage, TheBuilderRefusesALibraryThatIsNotAnI386SharedObject) {
    fixture::TempFolder folder;
    fixture::write_text(folder.file("fake.so"), "#!/bin/sh\necho not a library\n");
    try {
        fixture::build(FIXTURE_PLUGIN_IMAGE, manifest_with(folder.file("fake.so")));
        FAIL() << "the builder embedded a script";
    } catch (const imagebuild::BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("not an ELF shared object for i386"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
