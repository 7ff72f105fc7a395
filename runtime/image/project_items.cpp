/*
 * Turns the project items that read_project_record has already checked into runtime objects, kept
 * in a table numbered from 1. create_item dispatches on the kind word: a settings item goes into
 * the runtime-wide settings, a module instance becomes a new object whose address is written into
 * its variable, and other kinds go to the factory registered for them, so registration must happen
 * before create_project_items runs. project_item lends entries out and clear_project_items
 * releases them.
 */
#include "runtime/image/project.h"

#include "runtime/image/image_format.h"
#include "runtime/image/image_records.h"
#include "runtime/image/image_words.h"
#include "runtime/image/project_settings.h"
#include "runtime/objects/objects.h"

namespace rt {
namespace {

// Slot n holds project item n, so slot 0 stays null.
std::vector<Object*> g_items; // index 0 unused
ProjectItemFactory g_factories[image_format::kItemDatabase + 1];

// The caller must pass a p inside the range: with begin B, size 100 and p at B + 40 the result is
// 60.
uint32_t bytes_after(const DataRange& range, const void* p) {
    return uint32_t(range.begin + range.size - static_cast<const uint8_t*>(p));
}

// The bytes an item of `kind` occupies before the data its factory reads:
// the kind word and the words after it.
uint32_t fixed_item_bytes(uint32_t kind) {
    using namespace image_format;
    // project_item_fault checks that these bytes lie in the data block before any word past the
    // kind is read: the kind plus two words (12 bytes), four words (20) or one word (8).
    switch (kind) {
    case kItemSettings:
    case kItemModuleInstance:
        return 12;
    case kItemDatabase:
        return 20;
    default:
        return 8;
    }
}

// The bytes the runtime itself reads of an item: its fixed words and the
// stream of a settings item or menu bar and the data of a sound.
uint32_t item_extent(const uint32_t* item) {
    using namespace image_format;
    // Each length counts the data after the fixed words, so a sound of length 100 covers 108
    // bytes.
    uint32_t kind = read_word(item);
    switch (kind) {
    case kItemMenuBar:
    case kItemSound:
        return 8 + read_word(item + 1);
    case kItemSettings:
        return 12 + read_word(item + 2);
    default:
        return fixed_item_bytes(kind);
    }
}

// A module instance is stored into its variable, which project_item_fault
// has checked to lie inside the data block.
Object* create_module_instance(const uint32_t* item) {
    int32_t index = int32_t(read_word(item + 1));
    uint32_t* variable = const_cast<uint32_t*>(words_at(read_word(item + 2)));
    // The table keeps the reference RuntimeNewObject returns, and the variable gets a second one
    // from RuntimeLockObject.
    Object* instance = RuntimeNewObject(index);
    Object* stored = RuntimeLockObject(instance);
    write_word(variable, address_of(stored));
    return instance;
}

// project_item_fault lets unknown kinds through, so they are refused here; the check also keeps
// the kind from indexing past g_factories.
Object* create_item(const uint32_t* item, const DataRange& range) {
    using namespace image_format;
    uint32_t kind = read_word(item);
    if (kind < kItemPicture || kind > kItemDatabase) {
        runtime_assertion(3, nullptr, 0);
        return nullptr;
    }
    // The result is not checked because project_item_fault has already parsed the same bytes
    // without failure.
    if (kind == kItemSettings) {
        apply_project_settings(reinterpret_cast<const uint8_t*>(item + 3), read_word(item + 2));
        return nullptr;
    }
    if (kind == kItemModuleInstance)
        return create_module_instance(item);
    if (ProjectItemFactory factory = g_factories[kind])
        return factory(item, bytes_after(range, item));
    return nullptr;
}

} // namespace

// Returns "" when the item passes, else a phrase that read_project_record places after "project
// item N"; the caller has already checked the kind word. A settings stream is parsed into a
// scratch record so that a truncated one is refused here, before it can be half-applied.
std::string project_item_fault(const uint32_t* item, uint32_t class_count,
                               const ImageRanges& image) {
    using namespace image_format;
    const DataRange& data = image.data;
    uint32_t kind = read_word(item);
    if (kind < kItemPicture || kind > kItemDatabase)
        return {}; // the assertion dialog reports it when the item is created
    if (!data.contains(item, fixed_item_bytes(kind)))
        return "runs past the end of the data block";
    switch (kind) {
    case kItemMenuBar:
    case kItemSound:
        if (!data.contains(item + 2, read_word(item + 1)))
            return "has a length that runs past the end of the data block";
        return {};
    case kItemSettings: {
        uint32_t length = read_word(item + 2);
        if (!data.contains(item + 3, length))
            return "has a length that runs past the end of the data block";
        ProjectSettings scratch;
        if (!read_project_settings(reinterpret_cast<const uint8_t*>(item + 3), length, scratch))
            return "holds settings that end early";
        return {};
    }
    case kItemModuleInstance:
        if (read_word(item + 1) >= class_count)
            return "names class " + std::to_string(int32_t(read_word(item + 1))) +
                   ", outside the class table";
        if (!data.contains(words_at(read_word(item + 2)), 4))
            return "has its variable outside the data block";
        return {};
    default:
        return {};
    }
}

// Runs only after every item is known, so that writing the instance address cannot change any
// item's words. For an item at 1000 with extent 12, a variable at 1010 overlaps (1014 > 1000 and
// 1010 < 1012), but one at 1012 does not.
std::string module_variable_fault(const uint32_t* item, const std::vector<const uint32_t*>& items) {
    if (read_word(item) != image_format::kItemModuleInstance)
        return {};
    auto variable = reinterpret_cast<const uint8_t*>(words_at(read_word(item + 2)));
    for (const uint32_t* other : items) {
        auto begin = reinterpret_cast<const uint8_t*>(other);
        if (other && variable + 4 > begin && variable < begin + item_extent(other))
            return "has its variable inside a project item";
    }
    return {};
}

void register_project_item_factory(uint32_t kind, ProjectItemFactory factory) {
    if (kind >= image_format::kItemPicture && kind <= image_format::kItemDatabase)
        g_factories[kind] = factory;
}

void create_project_items(const ProjectRecord& project, DataRange range) {
    // Clearing releases the objects of an earlier call; record entry i becomes number i + 1.
    clear_project_items();
    g_items.assign(project.items.size() + 1, nullptr);
    for (size_t i = 0; i < project.items.size(); ++i) {
        if (project.items[i])
            g_items[i + 1] = create_item(project.items[i], range);
    }
}

Object* project_item(int32_t number) {
    // The object is borrowed, so a caller that keeps it takes its own reference.
    if (number <= 0 || size_t(number) >= g_items.size())
        return nullptr;
    return g_items[size_t(number)];
}

void clear_project_items() {
    for (Object* item : g_items)
        RuntimeUnlockObject(item);
    g_items.clear();
}

} // namespace rt

// Item `number` with one more reference; numbers outside the table give nil.
extern "C" rt::Object* RuntimeProjectObject(int32_t number) {
    return RuntimeLockObject(rt::project_item(number));
}
