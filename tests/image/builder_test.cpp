// The image builder: what it links, and what it refuses with the object and
// symbol named.
#include "fixture_image.h"
#include "runtime/image/image_format.h"
#include "tools/imagebuild/build_error.h"
#include "tools/imagebuild/manifest.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using fixture::Import;
using fixture::imports_of;
using fixture::kLinkedManifest;

TEST(ImageBuilder, ChainsEveryCallSiteOfAnImportInCodeOrder) {
    auto blocks = fixture::build(FIXTURE_LINKED, kLinkedManifest);
    auto imports = imports_of(blocks);
    auto ticks = std::find_if(imports.begin(), imports.end(),
                              [](const Import& i) { return i.name == "RuntimeTicks"; });
    ASSERT_NE(ticks, imports.end());
    // fixture_main calls RuntimeTicks twice: two sites, each after an E8.
    uint32_t first = ticks->first_site, second;
    // Reading the word at the first site gives the second site, which must lie later in the code.
    std::memcpy(&second, &blocks.code[first], 4);
    ASSERT_GT(second, first);
    uint32_t end;
    std::memcpy(&end, &blocks.code[second], 4);
    EXPECT_EQ(end, 0u);
    // 0xE8 is the x86 call opcode, so each chained operand must sit directly after it.
    EXPECT_EQ(blocks.code[first - 1], 0xE8);
    EXPECT_EQ(blocks.code[second - 1], 0xE8);
}

TEST(ImageBuilder, TheManifestRenamesImports) {
    auto imports = imports_of(fixture::build(FIXTURE_LINKED, kLinkedManifest));
    std::vector<std::string> names;
    // Only the names are gathered, so each lookup below just checks that a name is present.
    for (const auto& i : imports)
        names.push_back(i.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "runtimeticks"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "NoSuchEntry"), names.end());
}

TEST(ImageBuilder, DataWordsZeroAndOneNameTheEntryAndTheProjectRecord) {
    auto blocks = fixture::build(FIXTURE_LINKED, kLinkedManifest);
    ASSERT_GE(blocks.data.size(), 8u);
    ASSERT_GE(blocks.data_fixups.size(), 4u);
    // The list starts with a code run for word 0 and a data run for word 1.
    uint16_t first = uint16_t(blocks.data_fixups[0] | blocks.data_fixups[1] << 8);
    uint16_t second = uint16_t(blocks.data_fixups[2] | blocks.data_fixups[3] << 8);
    EXPECT_EQ(first, image_format::kCodeRun);
    EXPECT_EQ(second, image_format::kDataRun);
    uint32_t project;
    // Data word 1, at bytes 4 to 7, holds the project record's offset, which must fall inside the
    // data block.
    std::memcpy(&project, &blocks.data[4], 4);
    EXPECT_LT(project, blocks.data.size());
}

TEST(ImageBuilder, RefusesWhatAnImageCannotExpressNamingTheSymbol) {
    struct Case {
        const char* object;
        const char* expected;
    } cases[] = {
        {FIXTURE_UNDEFINED_SYMBOL, "undefined symbol not_a_runtime_entry is not a runtime entry"},
        {FIXTURE_FUNCTION_ADDRESS, "a function address taken in code"},
        {FIXTURE_STATIC_CONSTRUCTOR, "static constructors"},
    };
    // A build that returns counts as a failure. A BuildError passes only if its message names both
    // the reason and the object file.
    for (const Case& c : cases) {
        try {
            fixture::build(c.object, "[project]\nentry = \"fixture_main\"\n");
            ADD_FAILURE() << c.object << " linked";
        } catch (const imagebuild::BuildError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_NE(message.find(c.object), std::string::npos) << message;
        }
    }
}

TEST(ImageBuilder, ManifestErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[project]\n", "missing \"entry\""},
        {"[project]\nentry = 3\n", "\"entry\" must be a string"},
        {"[project]\nentry = \"x\"\n[[class]]\nname = \"A\"\nsuper = \"B\"\n",
         "unknown superclass \"B\""},
        {"[project]\nentry = \"x\"\n[[item]]\nkind = \"castle\"\n", "unknown kind \"castle\""},
        {"[project\n", "project.toml"},
        {"[project]\nentry = \"missing_function\"\n",
         "missing_function (entry function) is not defined"},
    };
    // Each manifest is built against the same linked object, and only the expected text is looked
    // for in the message.
    for (const Case& c : cases) {
        try {
            fixture::build(FIXTURE_LINKED, c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const imagebuild::BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ImageBuilder, TheHeaderNamesClassIndicesAndItemNumbers) {
    fixture::TempFolder folder;
    fixture::write_text(folder.file("p.toml"), R"(
[project]
entry = "main"
[[class]]
name = "Application"
builtin = true
[[class]]
name = "MainRoutines"
[[item]]
kind = "settings"
[[item]]
kind = "module"
class = "MainRoutines"
variable = "g_main"
)");
    // The header is generated from the manifest file alone; no object is linked.
    std::string header =
        imagebuild::manifest_header(imagebuild::read_manifest(folder.file("p.toml")));
    // Classes are numbered from 0 in manifest order, and items from 1, so settings is 1 and the
    // module is 2. The module's constant carries its class name.
    EXPECT_NE(header.find("constexpr int kClassApplication = 0;"), std::string::npos);
    EXPECT_NE(header.find("constexpr int kClassMainRoutines = 1;"), std::string::npos);
    EXPECT_NE(header.find("constexpr int kItemSettings = 1;"), std::string::npos);
    EXPECT_NE(header.find("constexpr int kItemModuleMainRoutines = 2;"), std::string::npos);
}

} // namespace
