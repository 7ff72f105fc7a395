/*
 * Builds a runnable image from object files and loads it into this process. load_image reads the
 * manifest, swaps in the requested entry, combines the objects, links them against the runtime's
 * entry names, writes the blocks into a temporary folder, reads them back and prepares the image.
 * A build error or a failed read or prepare becomes an ADD_FAILURE in the current test and nullptr
 * comes back. instance_size_of then looks in the class table of whichever image was loaded last.
 */
#include "image_loader.h"

#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "tools/imagebuild/build_error.h"
#include "tools/imagebuild/image_linker.h"
#include "tools/imagebuild/image_writer.h"
#include "tools/imagebuild/manifest.h"
#include "tools/imagebuild/object_combiner.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace gametest {

void* load_image(const std::string& manifest_path, const std::string& entry,
                 const std::vector<std::string>& objects, const std::string& plugin_library) {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a
    // literal.
    char pattern[] = "/tmp/quillmoor-game-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    void* result = nullptr;
    try {
        imagebuild::Manifest manifest = imagebuild::read_manifest(manifest_path);
        manifest.entry = entry;
        // The plug-in list is cleared unless a library is given and the manifest has exactly one
        // plug-in, so a manifest with two plug-ins loses both even when a library is named.
        if (plugin_library.empty() || manifest.plugins.size() != 1)
            manifest.plugins.clear(); // most test entries install no plug-ins
        else
            manifest.plugins.front().library = plugin_library;
        imagebuild::CombinedObject combined = imagebuild::combine_objects(objects);
        imagebuild::ImageBlocks built =
            imagebuild::link_image(combined.object, manifest, [](std::string_view name) {
                return rt::find_runtime_entry(name) != nullptr;
            });
        imagebuild::write_block_files(folder, built);
        // Static because the running image goes on using these blocks after the return, when the
        // folder is already gone.
        static rt::ImageBlocks blocks; // the running image keeps them
        std::string message;
        if (!rt::read_image_from_block_files(folder, blocks, message))
            ADD_FAILURE() << message;
        else if (rt::prepare_image(blocks, message) != rt::LoadResult::ran)
            ADD_FAILURE() << message;
        else
            result = rt::image_entry_function();
    } catch (const imagebuild::BuildError& e) {
        ADD_FAILURE() << e.what();
    }
    // Removed on every path, including a BuildError.
    std::filesystem::remove_all(folder);
    return result;
}

int instance_size_of(const std::string& name) {
    // The first class whose name matches wins; with none, the result is 0.
    for (int32_t i = 0; i < rt::image_class_count(); ++i) {
        const rt::ClassRecord* cls = rt::image_class(i);
        if (cls && cls->name == name)
            return int(cls->instance_size);
    }
    return 0;
}

} // namespace gametest
