// Links one relocatable object and a manifest into the four image blocks.
#pragma once

#include "tools/imagebuild/elf_object.h"
#include "tools/imagebuild/image_blocks.h"
#include "tools/imagebuild/manifest.h"

#include <functional>
#include <string_view>

namespace imagebuild {

// Symbols the builder defines for the image's code.
constexpr char kProjectRecordSymbol[] = "image_project_record";
// A data word holding the first record of the embedded plug-in list (0 when
// the image carries none), for the entry function's Win32InstallPlugins.
constexpr char kPluginListSymbol[] = "image_plugin_list";

using EntryNamePredicate = std::function<bool(std::string_view)>;

// Throws BuildError naming the symbol for anything the image cannot express.
ImageBlocks link_image(const ElfObject& object, const Manifest& manifest,
                       const EntryNamePredicate& is_runtime_entry);

} // namespace imagebuild
