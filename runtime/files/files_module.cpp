// Installs the files module: its classes and the start-up hooks through
// which RuntimeInit hands command-line documents to OpenDocument.
#include "runtime/core/core.h"
#include "runtime/files/files_internal.h"

namespace rt::files {
namespace {

Object* new_empty_folder_item() {
    return new_folder_item({});
}

} // namespace

void install_files_module() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    register_builtin_class(folder_item_class());
    register_builtin_class(text_input_stream_class());
    register_builtin_class(text_output_stream_class());
    register_builtin_class(binary_stream_class());
    RuntimeHooks& hooks = runtime_hooks();
    hooks.new_folder_item = new_empty_folder_item;
    hooks.set_folder_item_path = set_folder_item_path;
}

} // namespace rt::files
