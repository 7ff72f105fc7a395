#include "runtime/image/project.h"

#include "runtime/image/image_format.h"
#include "runtime/image/image_words.h"
#include "runtime/image/project_settings.h"
#include "runtime/objects/objects.h"

namespace rt {
namespace {

std::vector<Object*> g_items; // index 0 unused
ProjectItemFactory g_factories[image_format::kItemDatabase + 1];

uint32_t bytes_after(const DataRange& range, const void* p) {
    return uint32_t(range.begin + range.size - static_cast<const uint8_t*>(p));
}

Object* create_module_instance(const uint32_t* item, const DataRange& range) {
    if (!range.contains(item, 12))
        return nullptr;
    int32_t index = int32_t(read_word(item + 1));
    uint32_t* variable = const_cast<uint32_t*>(words_at(read_word(item + 2)));
    Object* instance = RuntimeNewObject(index);
    if (range.contains(variable, 4)) {
        Object* stored = RuntimeLockObject(instance);
        write_word(variable, address_of(stored));
    }
    return instance;
}

Object* create_item(const uint32_t* item, const DataRange& range) {
    using namespace image_format;
    uint32_t kind = read_word(item);
    if (kind < kItemPicture || kind > kItemDatabase) {
        runtime_assertion(3, nullptr, 0);
        return nullptr;
    }
    if (kind == kItemSettings) {
        if (range.contains(item, 12)) {
            uint32_t length = read_word(item + 2);
            const uint8_t* stream = reinterpret_cast<const uint8_t*>(item + 3);
            if (range.contains(stream, length))
                apply_project_settings(stream, length);
        }
        return nullptr;
    }
    if (kind == kItemModuleInstance)
        return create_module_instance(item, range);
    if (ProjectItemFactory factory = g_factories[kind])
        return factory(item, bytes_after(range, item));
    return nullptr;
}

} // namespace

void register_project_item_factory(uint32_t kind, ProjectItemFactory factory) {
    if (kind >= image_format::kItemPicture && kind <= image_format::kItemDatabase)
        g_factories[kind] = factory;
}

void create_project_items(const ProjectRecord& project, DataRange range) {
    clear_project_items();
    g_items.assign(project.items.size() + 1, nullptr);
    for (size_t i = 0; i < project.items.size(); ++i) {
        if (project.items[i])
            g_items[i + 1] = create_item(project.items[i], range);
    }
}

Object* project_item(int32_t number) {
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
