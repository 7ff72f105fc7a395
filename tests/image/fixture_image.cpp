/*
 * Drives the image builder and the runtime loader for tests. build writes the manifest text to a
 * temporary folder, reads it, combines the one object and links it, accepting only names the
 * runtime entry table knows. load then writes the built blocks to a second temporary folder, reads
 * them back and prepares them as the running image; on error it fails the current test instead of
 * returning one, and it records the image's entry function. TempFolder ties each folder's life to
 * its scope, and imports_of reads the named imports back out of a built code fix-up list.
 */
#include "fixture_image.h"

#include "tools/imagebuild/image_linker.h"
#include "tools/imagebuild/image_writer.h"
#include "tools/imagebuild/manifest.h"
#include "tools/imagebuild/object_combiner.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fixture {

TempFolder::TempFolder() {
    char pattern[] = "/tmp/quillmoor-test-XXXXXX";
    m_path = mkdtemp(pattern);
}

TempFolder::~TempFolder() {
    std::filesystem::remove_all(m_path);
}

const char kLinkedManifest[] = R"(
[project]
entry = "fixture_main"
[imports]
ticks_in_lower_case = "runtimeticks"
mystery_entry = "NoSuchEntry"
)";

// Each record is a kind byte and a 4-byte site offset; only kind 1 adds a length byte and that
// many name bytes, so every other kind is 5 bytes long.
std::vector<Import> imports_of(const imagebuild::ImageBlocks& blocks) {
    std::vector<Import> out;
    const auto& list = blocks.code_fixups;
    for (size_t pos = 0; pos < list.size();) {
        uint8_t kind = list[pos++];
        uint32_t offset;
        std::memcpy(&offset, &list[pos], 4);
        pos += 4;
        if (kind == 1) {
            uint8_t length = list[pos++];
            out.push_back({std::string(reinterpret_cast<const char*>(&list[pos]), length), offset});
            pos += length;
        }
    }
    return out;
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

imagebuild::ImageBlocks build(const std::string& object, const std::string& manifest_text) {
    TempFolder folder;
    write_text(folder.file("project.toml"), manifest_text);
    imagebuild::Manifest manifest = imagebuild::read_manifest(folder.file("project.toml"));
    imagebuild::CombinedObject combined = imagebuild::combine_objects({object});
    return imagebuild::link_image(combined.object, manifest, [](std::string_view name) {
        return rt::find_runtime_entry(name) != nullptr;
    });
}

Loaded load(const std::string& object, const std::string& manifest_text) {
    Loaded out;
    out.built = build(object, manifest_text);
    TempFolder folder;
    imagebuild::write_block_files(folder.path(), out.built);
    std::string error;
    EXPECT_TRUE(rt::read_image_from_block_files(folder.path(), out.blocks, error)) << error;
    std::string message;
    EXPECT_EQ(rt::prepare_image(out.blocks, message), rt::LoadResult::ran) << message;
    out.entry = rt::image_entry_function();
    return out;
}

} // namespace fixture
