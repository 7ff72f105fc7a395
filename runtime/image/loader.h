// Finding, reading, linking and relocating the application image, and
// calling its entry function.
#pragma once

#include "runtime/image/code_linker.h"
#include "runtime/image/image_blocks.h"

#include <string>
#include <vector>

namespace rt {

enum class LoadResult {
    ran,         // the entry function ran and returned
    link_failed, // a library or routine is missing; the message was shown
    bad_image,   // the image could not be read or is damaged; the message was shown
};

// Loads the image named by the locator (or the four block files in the
// current directory), links, relocates and runs it.
LoadResult load_and_run();

// The steps of load_and_run, for tests: link and relocate `blocks` (which
// then belong to the running image) without calling the entry function.
LoadResult prepare_image(ImageBlocks& blocks, std::string& message);
void* image_entry_function();

// The running image's blocks (empty before loading).
const ImageBlocks& loaded_image();

// "!" imports queued by the linker, most recent first; RuntimeInit drains it.
std::vector<DeferredImport>& deferred_imports();

} // namespace rt
