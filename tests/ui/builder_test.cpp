// Window descriptions in the manifest: values as the runtime reads them,
// classes checked against the class table, records reachable by symbol.
#include "../image/fixture_image.h"
#include "tools/imagebuild/build_error.h"
#include "tools/imagebuild/manifest.h"

#include <gtest/gtest.h>

namespace {

// Class table that every manifest in this file starts with. Window and Canvas are builtin, and
// Wmain, a Window subclass, is the only class a window here can name without being refused.
const char kClasses[] = R"(
[project]
entry = "fixture_main"
[[class]]
name = "Window"
builtin = true
[[class]]
name = "Canvas"
builtin = true
[[class]]
name = "Wmain"
super = "Window"
size = 20
)";

// Writes the text as project.toml in a fresh temporary folder and parses it there. The manifest is
// read before the folder leaves scope, and a BuildError from the reader passes straight to the
// caller.
imagebuild::Manifest read(const std::string& text) {
    fixture::TempFolder folder;
    fixture::write_text(folder.file("project.toml"), text);
    return imagebuild::read_manifest(folder.file("project.toml"));
}

// Each value comes back as text: integers keep their sign down to -2147483648, and Booleans become
// True and False with a capital letter.
TEST(WindowManifest, ValuesAreWrittenAsTheTextsTheRuntimeReads) {
    imagebuild::Manifest m = read(std::string(kClasses) + R"(
[[window]]
name = "Wmain"
class = "Wmain"
properties = [["Title", "Main"], ["Left", -20], ["Visible", true], ["GrowIcon", false]]
[[window.control]]
class = "Canvas"
properties = [["Name", "CV"], ["Index", -2147483648]]
)");
    ASSERT_EQ(m.windows.size(), 1u);
    const imagebuild::WindowSpec& w = m.windows[0];
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(
        w.properties,
        (Pairs{{"Title", "Main"}, {"Left", "-20"}, {"Visible", "True"}, {"GrowIcon", "False"}}));
    ASSERT_EQ(w.controls.size(), 1u);
    EXPECT_EQ(w.controls[0].properties, (Pairs{{"Name", "CV"}, {"Index", "-2147483648"}}));
}

// Each case adds one window to the class table. A read that returns counts as a failure, and a
// refusal passes only if its message contains the expected fragment, such as the rejected class
// name.
TEST(WindowManifest, ClassesOutsideTheClassTableAndBadValuesAreRefused) {
    struct Case {
        const char* what;
        const char* window;
        const char* message;
    } cases[] = {
        {"window class", "[[window]]\nname = \"W\"\nclass = \"Wnone\"\n", "Wnone"},
        {"control class",
         "[[window]]\nname = \"W\"\nclass = \"Wmain\"\n[[window.control]]\nclass = "
         "\"PushButton\"\n",
         "PushButton"},
        {"value kind",
         "[[window]]\nname = \"W\"\nclass = \"Wmain\"\nproperties = [[\"Left\", 1.5]]\n",
         "a string, an integer or a Boolean"},
        {"pair shape", "[[window]]\nname = \"W\"\nclass = \"Wmain\"\nproperties = [[\"Left\"]]\n",
         "[name, value] pairs"},
    };
    for (const Case& c : cases) {
        try {
            read(std::string(kClasses) + c.window);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const imagebuild::BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// The fixture's code names five window records; a manifest that lacks one
// cannot be linked.
TEST(WindowManifest, ARecordSymbolWithoutItsWindowFailsTheLink) {
    // Only Wmain is described, so the other records the fixture names are missing and the build
    // must throw.
    std::string manifest =
        std::string(kClasses) + "[[window]]\nname = \"Wmain\"\nclass = \"Wmain\"\n";
    try {
        fixture::build(FIXTURE_WINDOWS, manifest);
        ADD_FAILURE() << "linked";
    } catch (const imagebuild::BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("names no window of the manifest"), std::string::npos)
            << e.what();
    }
}

} // namespace
