/*
 * Holds the image's data and code ranges and checks the project record against them. The record
 * holds a class count and that many class addresses, then an item count and that many item
 * addresses. Each class goes through class_record_fault and each item through project_item_fault.
 * Once all items are listed, each also goes through module_variable_fault. The first fault becomes
 * the user's message and stops the read, which may leave out partly filled.
 */
#include "runtime/image/project.h"

#include "runtime/image/image_records.h"
#include "runtime/image/image_words.h"

namespace rt {
namespace {

// Until set, begin is null and contains refuses every pointer.
DataRange g_data;
DataRange g_code;

const char kDamaged[] = "The application image is damaged: ";

} // namespace

bool DataRange::contains(const void* p, uint32_t length) const {
    auto at = static_cast<const uint8_t*>(p);
    // Compares the length with the bytes left instead of forming at + length. With size 16 and at
    // = begin + 12, a length of 4 passes and a length of 5 fails.
    return begin && at >= begin && at <= begin + size && length <= size_t(begin + size - at);
}

void set_image_data_range(DataRange range) {
    g_data = range;
}
void set_image_code_range(DataRange range) {
    g_code = range;
}
DataRange image_data_range() {
    return g_data;
}
ImageRanges image_ranges() {
    return {g_data, g_code};
}

bool read_project_record(const void* record, const ImageRanges& image, ProjectRecord& out,
                         std::string& error) {
    const DataRange& range = image.data;
    auto words = static_cast<const uint32_t*>(record);
    // Preset so that each early return needs no message of its own.
    error = std::string(kDamaged) + "its project record lies outside the data block.";
    if (!range.contains(words, 4))
        return false;
    uint32_t classes = read_word(words);
    // The bound keeps 4 * classes + 4 from overflowing; the extra 4 bytes cover the item count
    // read below.
    if (classes > range.size / 4 || !range.contains(words + 1, 4 * classes + 4))
        return false;
    for (uint32_t i = 0; i < classes; ++i) {
        const uint32_t* cls = words_at(read_word(words + 1 + i));
        if (!range.contains(cls, 8)) {
            error = kDamaged + ("class " + std::to_string(i)) + " lies outside the data block.";
            return false;
        }
        std::string fault = class_record_fault(cls, classes, image);
        if (!fault.empty()) {
            error = kDamaged + ("class " + std::to_string(i)) + " " + fault + ".";
            return false;
        }
        out.classes.push_back(cls);
    }
    const uint32_t* item_words = words + 1 + classes;
    uint32_t items = read_word(item_words);
    if (items > range.size / 4 || !range.contains(item_words + 1, 4 * items))
        return false;
    for (uint32_t i = 0; i < items; ++i) {
        // A null address is an empty slot; it is kept so that item numbers stay aligned.
        const uint32_t* item = words_at(read_word(item_words + 1 + i));
        std::string where = "project item " + std::to_string(i + 1);
        if (item && !range.contains(item, 4)) {
            error = kDamaged + where + " lies outside the data block.";
            return false;
        }
        std::string fault = item ? project_item_fault(item, classes, image) : std::string();
        if (!fault.empty()) {
            error = kDamaged + where + " " + fault + ".";
            return false;
        }
        out.items.push_back(item);
    }
    for (size_t i = 0; i < out.items.size(); ++i) {
        std::string fault = out.items[i] ? module_variable_fault(out.items[i], out.items) : "";
        if (!fault.empty()) {
            error = kDamaged + ("project item " + std::to_string(i + 1)) + " " + fault + ".";
            return false;
        }
    }
    error.clear();
    return true;
}

} // namespace rt
