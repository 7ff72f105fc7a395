// imagebuild: links the application's relocatable objects and its manifest
// into an application image appended to the runtime executable.
//
//   imagebuild header --manifest M --output H
//   imagebuild link --manifest M --object O... [--plugin-library NAME=PATH...]
//                   [--runtime R --output P] [--dat-dir D] [--map F]
//   imagebuild flags

#include "runtime/image/entry_table.h"
#include "runtime/modules.h"
#include "tools/imagebuild/build_error.h"
#include "tools/imagebuild/image_linker.h"
#include "tools/imagebuild/image_writer.h"
#include "tools/imagebuild/manifest.h"
#include "tools/imagebuild/object_combiner.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace imagebuild;

namespace {

struct Options {
    std::string command, manifest, runtime, output, dat_dir, map;
    std::vector<std::string> objects;
    std::vector<std::string> plugin_libraries; // name=path
};

// argv[1] is the command, and every later option must take a value. A repeated single-valued
// option keeps its last value, while --object and --plugin-library build up lists. --manifest is
// required for every command except flags.
Options parse(int argc, char** argv) {
    Options o;
    if (argc < 2)
        throw BuildError("usage: imagebuild header|link --manifest FILE ... | imagebuild flags");
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // An option in last place has no value to read, so it fails here instead of being ignored.
        if (i + 1 >= argc)
            throw BuildError("option " + arg + " needs a value");
        std::string value = argv[++i];
        if (arg == "--manifest")
            o.manifest = value;
        else if (arg == "--object")
            o.objects.push_back(value);
        else if (arg == "--runtime")
            o.runtime = value;
        else if (arg == "--output")
            o.output = value;
        else if (arg == "--plugin-library")
            o.plugin_libraries.push_back(value);
        else if (arg == "--dat-dir")
            o.dat_dir = value;
        else if (arg == "--map")
            o.map = value;
        else
            throw BuildError("unknown option " + arg);
    }
    if (o.manifest.empty())
        throw BuildError("--manifest is required");
    return o;
}

// Each --plugin-library name=path names the file of the manifest's plug-in
// `name` (for libraries the build produces).
void use_plugin_libraries(Manifest& manifest, const std::vector<std::string>& options) {
    for (const std::string& option : options) {
        size_t equals = option.find('=');
        std::string name = option.substr(0, equals);
        bool found = false;
        for (PluginSpec& plugin : manifest.plugins) {
            // An option without '=' never matches, because substr with npos yields the whole
            // option as the name, and so it reaches the error below. If several plug-ins share the
            // name, all of them get the path.
            if (equals != std::string::npos && plugin.name == name) {
                plugin.library = option.substr(equals + 1);
                found = true;
            }
        }
        if (!found)
            throw BuildError("--plugin-library " + option + ": the manifest lists no plug-in " +
                             name);
    }
}

void link(const Options& o) {
    if (o.objects.empty())
        throw BuildError("link needs at least one --object");
    // The two must be given together or both left out. For example, --output without --runtime
    // makes both sides true and throws.
    if (o.output.empty() == !o.runtime.empty())
        throw BuildError("--runtime and --output go together");
    // --map alone is not enough, because the map describes blocks that are never written anywhere.
    if (o.output.empty() && o.dat_dir.empty())
        throw BuildError("nothing to write: give --output or --dat-dir");
    Manifest manifest = read_manifest(o.manifest);
    use_plugin_libraries(manifest, o.plugin_libraries);
    CombinedObject combined = combine_objects(o.objects);
    ImageBlocks blocks;
    // This must run before link_image, because the predicate asks find_runtime_entry whether a
    // name is a runtime entry.
    rt::install_runtime_modules(); // the entry table that names the runtime entries
    try {
        blocks = link_image(combined.object, manifest, [](std::string_view name) {
            return rt::find_runtime_entry(name) != nullptr;
        });
    } catch (const BuildError& e) {
        // The linker's message is rewritten by explain_with_sources against the object paths
        // before it is reported.
        throw BuildError(explain_with_sources(e.what(), o.objects));
    }
    if (!o.output.empty())
        write_file(o.output, append_image(read_file(o.runtime), o.runtime, blocks), true);
    if (!o.dat_dir.empty())
        write_block_files(o.dat_dir, blocks);
    if (!o.map.empty()) {
        std::string text = link_map(blocks);
        write_file(o.map, std::vector<uint8_t>(text.begin(), text.end()), false);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        // flags is handled before parse, because parse would otherwise demand --manifest.
        if (argc == 2 && std::strcmp(argv[1], "flags") == 0) {
            // The compiler flags of image code, for builds outside CMake.
            std::puts(QUILLMOOR_IMAGE_FLAGS);
            return 0;
        }
        Options o = parse(argc, argv);
        if (o.command == "header") {
            std::string text = manifest_header(read_manifest(o.manifest));
            // If --output was left out, the empty path cannot be opened and write_file reports
            // that it cannot be written.
            write_file(o.output, std::vector<uint8_t>(text.begin(), text.end()), false);
        } else if (o.command == "link") {
            link(o);
        } else {
            throw BuildError("unknown command " + o.command);
        }
    } catch (const BuildError& e) {
        // Only BuildError is caught here. It becomes one stderr line and exit status 1.
        std::fprintf(stderr, "imagebuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
