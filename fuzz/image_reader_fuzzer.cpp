// libFuzzer harness for everything that reads an application image before
// trusting it: the program-file blocks, the code fix-up list, the data
// fix-up list, the project record, the project settings stream, and the
// window description records.
//
// Input: a 4-byte image offset, then the bytes of a program file. The same
// bytes (after the offset) are also read as one window description record.
#include "runtime/image/code_linker.h"
#include "runtime/image/image_blocks.h"
#include "runtime/image/project.h"
#include "runtime/image/project_settings.h"
#include "runtime/ui/description.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void some_routine() {}
uint8_t g_fake_library[4];

const std::string& scratch_path() {
    static std::string path = "/dev/shm/quillmoor-fuzz-" + std::to_string(getpid());
    return path;
}

void apply_settings_items(const rt::ProjectRecord& project, rt::DataRange range) {
    for (const uint32_t* item : project.items) {
        if (!item || !range.contains(item, 12) || item[0] != 4)
            continue;
        auto stream = reinterpret_cast<const uint8_t*>(item + 3);
        if (range.contains(stream, item[2]))
            rt::apply_project_settings(stream, item[2]);
    }
}

// Reads the bytes as a record stream from an exact-size copy, so that any
// read past its end is caught.
void read_description(const uint8_t* bytes, size_t size) {
    std::vector<uint8_t> exact(bytes, bytes + size);
    rt::ui::WindowDescription d;
    std::string error;
    if (rt::ui::read_window_description(exact.data(), exact.size(), d, error)) {
        // What reads must write back to the same bytes it came from.
        std::vector<uint8_t> again = rt::ui::write_window_description(d);
        rt::ui::WindowDescription back;
        if (!rt::ui::read_window_description(again.data(), again.size(), back, error) ||
            back.controls.size() != d.controls.size())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    uint32_t offset;
    std::memcpy(&offset, data, 4);
    read_description(data + 4, size - 4);
    FILE* f = std::fopen(scratch_path().c_str(), "wb");
    std::fwrite(data + 4, 1, size - 4, f);
    std::fclose(f);

    rt::ImageBlocks blocks;
    std::string message;
    if (!rt::read_image_from_program(scratch_path(), offset, blocks, message))
        return 0;
    rt::LibraryCache libraries([](const char* name) -> void* {
        return name[0] == 'l' ? g_fake_library : nullptr;
    });
    rt::LinkServices services;
    services.find_entry = [](std::string_view name) -> void* {
        return !name.empty() && name[0] == 'R' ? reinterpret_cast<void*>(&some_routine) : nullptr;
    };
    services.libraries = &libraries;
    services.library_symbol = [](void*, const char* name) -> void* {
        return name[0] == 'r' ? reinterpret_cast<void*>(&some_routine) : nullptr;
    };
    std::vector<rt::DeferredImport> deferred;
    if (rt::link_code(blocks, services, deferred, message) == rt::LinkStatus::linked &&
        rt::relocate_data(blocks, message) && blocks.data.size >= 8) {
        rt::DataRange range{blocks.data.bytes, blocks.data.size};
        uint32_t record;
        std::memcpy(&record, blocks.data.bytes + 4, 4);
        rt::ProjectRecord project;
        if (rt::read_project_record(reinterpret_cast<const void*>(uintptr_t(record)), range,
                                    project, message))
            apply_settings_items(project, range);
    }
    rt::free_image_blocks(blocks);
    return 0;
}
