// libFuzzer harness for everything that reads an application image before
// trusting it: the program-file blocks, the code fix-up list, the data
// fix-up list, the project record with its class records and project items,
// the class builder, the item creation (settings, module instances and the
// registered item factories), the settings stream and the embedded plug-in
// list (its head taken from data word 2, where the builder puts it when the
// image code has no data of its own), the window description records and
// the menu bar's description.
//
// Input: a 4-byte image offset, then the bytes of a program file. The same
// bytes (after the offset) are also read as one window description record
// and as one menu description.
#include "runtime/image/code_linker.h"
#include "runtime/image/image_blocks.h"
#include "runtime/image/image_format.h"
#include "runtime/image/image_words.h"
#include "runtime/image/project.h"
#include "runtime/image/project_settings.h"
#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"
#include "runtime/plugins/plugins.h"
#include "runtime/ui/description.h"
#include "runtime/ui/menu_description.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void some_routine() {
}
uint8_t g_fake_library[4];

const std::string& scratch_path() {
    static std::string path = "/dev/shm/quillmoor-fuzz-" + std::to_string(getpid());
    return path;
}

// Item factories stand in for the modules that own pictures, sounds and the
// menu bar: each reads the bytes the item says it has, which must lie inside
// what the item creation hands it.
volatile uint8_t g_sink;

rt::Object* read_item_bytes(const uint32_t* words, uint32_t available) {
    if (available < 8)
        return nullptr;
    uint32_t length = rt::read_word(words + 1);
    auto bytes = reinterpret_cast<const uint8_t*>(words + 2);
    for (uint32_t i = 0; i < length && i < available - 8; ++i)
        g_sink = g_sink + bytes[i];
    return nullptr;
}

void read_menu(const uint8_t* bytes, size_t size);

// The menu bar item's description is read the way the menus module reads
// it (without building native menus).
rt::Object* read_menu_bar_item(const uint32_t* words, uint32_t available) {
    if (available < 8)
        return nullptr;
    uint32_t length = rt::read_word(words + 1);
    if (length <= available - 8)
        read_menu(reinterpret_cast<const uint8_t*>(words + 2), length);
    return nullptr;
}

void register_item_factories() {
    using namespace image_format;
    for (uint32_t kind : {kItemPicture, kItemMovie, kItemSound, kItemRuntimeObjectA,
                          kItemRuntimeObjectB, kItemMouseCursor, kItemDatabase})
        rt::register_project_item_factory(kind, read_item_bytes);
    rt::register_project_item_factory(kItemMenuBar, read_menu_bar_item);
}

// Builds the classes and creates the items, then takes them down again so
// that the next input starts from the same state. Constructors and
// destructors are image code, which the fuzzer does not run.
void build_and_create(const rt::ProjectRecord& project, rt::DataRange data) {
    rt::build_image_classes(project.classes.data(), int32_t(project.classes.size()));
    for (int32_t i = 0; i < rt::image_class_count(); ++i) {
        if (rt::ClassRecord* cls = rt::image_class(i)) {
            cls->constructor = nullptr;
            cls->destructor = nullptr;
        }
    }
    rt::create_project_items(project, data);
    // A module instance holds a second reference in its variable.
    for (const uint32_t* item : project.items) {
        if (item && rt::read_word(item) == image_format::kItemModuleInstance) {
            uint32_t* variable = const_cast<uint32_t*>(rt::words_at(rt::read_word(item + 2)));
            RuntimeUnlockObject(reinterpret_cast<rt::Object*>(uintptr_t(rt::read_word(variable))));
            rt::write_word(variable, 0);
        }
    }
    rt::clear_project_items();
    rt::discard_image_classes();
}

// Reads the plug-in list whose head data word 2 holds, and checks each
// library the way installation does.
void read_plugin_list(rt::DataRange range) {
    if (range.size < 12)
        return;
    uint32_t head;
    std::memcpy(&head, range.begin + 8, 4);
    std::vector<rt::plugins::EmbeddedPlugin> list;
    std::string error;
    if (!rt::plugins::read_embedded_plugins(reinterpret_cast<const void*>(uintptr_t(head)), range,
                                            list, error))
        return;
    for (const auto& plugin : list) {
        if (plugin.size && rt::plugins::is_i386_shared_object(plugin.library, plugin.size))
            g_fake_library[0] ^= plugin.library[plugin.size - 1];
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

size_t count_items(const std::vector<rt::ui::MenuItemDescription>& items) {
    size_t n = items.size();
    for (const auto& item : items)
        n += count_items(item.children);
    return n;
}

// A menu description from an exact-size copy; what reads must write back
// to a stream that reads the same.
void read_menu(const uint8_t* bytes, size_t size) {
    std::vector<uint8_t> exact(bytes, bytes + size);
    rt::ui::MenuBarDescription d;
    std::string error;
    if (!rt::ui::read_menu_description(exact.data(), exact.size(), d, error))
        return;
    std::vector<uint8_t> again = rt::ui::write_menu_description(d);
    rt::ui::MenuBarDescription back;
    if (!rt::ui::read_menu_description(again.data(), again.size(), back, error) ||
        count_items(back.menus) != count_items(d.menus))
        __builtin_trap();
}

} // namespace

// Nothing the harness calls raises exceptions; the unwinder is not linked.
void rt::raise_nil_object() {
    __builtin_trap();
}
void rt::raise_illegal_cast() {
    __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The assertion dialog answers OK without a word (an unknown item kind or
    // built-in class name shows it).
    static bool once =
        (register_item_factories(), rt::set_fault_reporters({[](int, const char*, int) {}}), true);
    (void)once;
    if (size < 4)
        return 0;
    uint32_t offset;
    std::memcpy(&offset, data, 4);
    read_description(data + 4, size - 4);
    read_menu(data + 4, size - 4);
    FILE* f = std::fopen(scratch_path().c_str(), "wb");
    std::fwrite(data + 4, 1, size - 4, f);
    std::fclose(f);

    rt::ImageBlocks blocks;
    std::string message;
    if (!rt::read_image_from_program(scratch_path(), offset, blocks, message))
        return 0;
    rt::LibraryCache libraries(
        [](const char* name) -> void* { return name[0] == 'l' ? g_fake_library : nullptr; });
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
        rt::ImageRanges image{{blocks.data.bytes, blocks.data.size},
                              {blocks.code.bytes, blocks.code.size}};
        rt::ProjectRecord project;
        if (rt::read_project_record(rt::words_at(rt::read_word(blocks.data.bytes + 4)), image,
                                    project, message))
            build_and_create(project, image.data);
        read_plugin_list(image.data);
    }
    rt::free_image_blocks(blocks);
    return 0;
}
