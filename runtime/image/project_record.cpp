#include "runtime/image/project.h"

#include "runtime/image/image_words.h"

namespace rt {
namespace {

DataRange g_range;

} // namespace

bool DataRange::contains(const void* p, uint32_t length) const {
    auto at = static_cast<const uint8_t*>(p);
    return begin && at >= begin && at <= begin + size && length <= size_t(begin + size - at);
}

void set_image_data_range(DataRange range) { g_range = range; }
DataRange image_data_range() { return g_range; }

bool read_project_record(const void* record, DataRange range, ProjectRecord& out,
                         std::string& error) {
    auto words = static_cast<const uint32_t*>(record);
    error = "The application image is damaged: its project record lies outside the data block.";
    if (!range.contains(words, 4))
        return false;
    uint32_t classes = read_word(words);
    if (classes > range.size / 4 || !range.contains(words + 1, 4 * classes + 4))
        return false;
    for (uint32_t i = 0; i < classes; ++i) {
        const uint32_t* cls = words_at(read_word(words + 1 + i));
        if (!range.contains(cls, 8)) {
            error = "The application image is damaged: class " + std::to_string(i) +
                    " lies outside the data block.";
            return false;
        }
        out.classes.push_back(cls);
    }
    const uint32_t* item_words = words + 1 + classes;
    uint32_t items = read_word(item_words);
    if (items > range.size / 4 || !range.contains(item_words + 1, 4 * items))
        return false;
    for (uint32_t i = 0; i < items; ++i) {
        const uint32_t* item = words_at(read_word(item_words + 1 + i));
        if (item && !range.contains(item, 4)) {
            error = "The application image is damaged: project item " + std::to_string(i + 1) +
                    " lies outside the data block.";
            return false;
        }
        out.items.push_back(item);
    }
    error.clear();
    return true;
}

} // namespace rt
