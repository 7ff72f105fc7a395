/*
 * Finds, reads, links and relocates the image, then calls its entry function. load_and_run chooses
 * the program file or the block files by the locator. prepare_image links the code, relocates the
 * data and checks that data word 0 now points into the code block. Only after that check does it
 * publish the blocks in g_image and register the code and data ranges. Deferred "!" imports gather
 * in g_deferred while linking.
 */
#include "runtime/image/loader.h"

#include "platform/platform.h"
#include "runtime/image/entry_table.h"
#include "runtime/image/image_call.h"
#include "runtime/image/image_words.h"
#include "runtime/image/project.h"
#include "runtime/objects/objects.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace rt {
namespace {

ImageBlocks g_image;
std::vector<DeferredImport> g_deferred;

std::string program_path() {
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so one byte is kept for it. On failure the empty path
    // makes the later open report a read error.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n < 0)
        return {};
    path[n] = 0;
    return path;
}

LibraryCache& libraries() {
    // Libraries stay loaded for the whole run, one load per name.
    static LibraryCache cache([](const char* name) { return platform::open_library(name); });
    return cache;
}

void show_message(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    platform::message_box(0, message, "Message", platform::MessageBoxStyle::information_ok);
}

} // namespace

const ImageBlocks& loaded_image() {
    return g_image;
}

std::vector<DeferredImport>& deferred_imports() {
    return g_deferred;
}

LoadResult prepare_image(ImageBlocks& blocks, std::string& message) {
    LinkServices services;
    services.find_entry = [](std::string_view name) { return find_runtime_entry(name); };
    services.libraries = &libraries();
    services.library_symbol = [](void* lib, const char* name) {
        return platform::library_symbol(lib, name);
    };
    // Word 0 is later read as the entry address, so a short data block is rejected before any
    // linking.
    if (blocks.data.size < 8) {
        message = "The application image is damaged: its data block is too short.";
        return LoadResult::bad_image;
    }
    switch (link_code(blocks, services, g_deferred, message)) {
    case LinkStatus::failed:
        return LoadResult::link_failed;
    case LinkStatus::damaged:
        return LoadResult::bad_image;
    case LinkStatus::linked:
        break;
    }
    // Relocation follows linking, and the entry check follows relocation, because only then does
    // word 0 hold an absolute address.
    if (!relocate_data(blocks, message))
        return LoadResult::bad_image;
    uint32_t entry = read_word(blocks.data.bytes);
    uintptr_t code = reinterpret_cast<uintptr_t>(blocks.code.bytes);
    if (entry < code || entry >= code + blocks.code.size) {
        message = "The application image is damaged: its entry function lies outside the code "
                  "block.";
        return LoadResult::bad_image;
    }
    // g_image takes over the block pointers, so after success the caller must not free its copy.
    g_image = blocks;
    set_image_data_range({blocks.data.bytes, blocks.data.size});
    set_image_code_range({blocks.code.bytes, blocks.code.size});
    register_code_range(blocks.code.bytes, blocks.code.size);
    return LoadResult::ran;
}

void* image_entry_function() {
    // Meaningful only after prepare_image succeeded; before that g_image is empty.
    return const_cast<uint32_t*>(words_at(read_word(g_image.data.bytes)));
}

LoadResult load_and_run() {
    ImageLocation location = read_image_locator();
    ImageBlocks blocks;
    std::string message;
    bool read = location.has_image ? read_image_from_program(program_path(), location.image_offset,
                                                             blocks, message)
                                   : read_image_from_block_files("", blocks, message);
    if (!read) {
        show_message(message);
        return LoadResult::bad_image;
    }
    LoadResult result = prepare_image(blocks, message);
    if (result != LoadResult::ran) {
        free_image_blocks(blocks);
        show_message(message);
        return result;
    }
    rt_call_image(image_entry_function()); // its result is ignored
    return LoadResult::ran;
}

} // namespace rt
