/*
 * Lays out class records and String constants in memory the way an application image stores them,
 * hands the record table to rt::build_image_classes, and turns the headless platform's message-box
 * log back into assertion codes. builtin() and add() append word records whose indices are their
 * positions in m_records, the same numbering that super and interface references use; constant()
 * supplies the String words they embed. Records and strings live in deques, whose push_back and
 * emplace_back leave earlier elements in place, so words already handed out stay valid. build() is
 * called after the last add.
 */
#include "image_classes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace objects_test {

// A null name becomes word 0. The bytes hold a length prefix clamped to 255, the text and a NUL,
// and text points at the prefix; a 300-byte name gets prefix 255 but length 300. buffer_size holds
// the length itself, the form of an image constant.
uint32_t ImageClasses::constant(const char* text) {
    if (!text)
        return 0;
    auto& entry = m_strings.emplace_back();
    std::string& bytes = entry.second;
    size_t length = std::string_view(text).size();
    bytes.push_back(static_cast<char>(length > 255 ? 255 : length));
    bytes += text;
    bytes.push_back('\0');
    rt::String& s = entry.first;
    s.refs = 1;
    s.text = reinterpret_cast<uint8_t*>(bytes.data());
    s.buffer_size = static_cast<uint32_t>(length);
    s.length = static_cast<int32_t>(length);
    return word_of(&s);
}

// A first word of 1 marks a built-in reference; add() starts its records with 0.
int32_t ImageClasses::builtin(const char* name) {
    m_records.push_back({1, constant(name)});
    return static_cast<int32_t>(m_records.size() - 1);
}

// A class without hooks, interfaces or members gives 11 words: 0, size, name, super, then zero for
// the hook flag, the interface flag and each of the five counts.
int32_t ImageClasses::add(const ClassSpec& spec) {
    std::vector<uint32_t> w{0, spec.instance_size, constant(spec.name),
                            static_cast<uint32_t>(spec.super)};
    // Both hook words follow when either hook is set; the missing one is written as 0.
    bool hooks = spec.constructor || spec.destructor;
    w.push_back(hooks ? 1 : 0);
    if (hooks) {
        w.push_back(word_of(reinterpret_cast<void*>(spec.constructor)));
        w.push_back(word_of(reinterpret_cast<void*>(spec.destructor)));
    }
    w.push_back(spec.is_interface ? 1 : 0);
    w.push_back(static_cast<uint32_t>(spec.interfaces.size()));
    for (int32_t index : spec.interfaces)
        w.push_back(static_cast<uint32_t>(index));
    w.push_back(static_cast<uint32_t>(spec.methods.size()));
    for (auto& [name, code] : spec.methods) {
        w.push_back(constant(name));
        // Interface methods carry only their names.
        if (!spec.is_interface)
            w.push_back(word_of(code));
    }
    w.push_back(static_cast<uint32_t>(spec.events.size()));
    for (auto& [name, code, key] : spec.events) {
        w.push_back(constant(name));
        w.push_back(word_of(code));
        w.push_back(static_cast<uint32_t>(key));
    }
    w.push_back(static_cast<uint32_t>(spec.menu_handlers.size()));
    for (auto& [name, code] : spec.menu_handlers) {
        w.push_back(constant(name));
        w.push_back(word_of(code));
    }
    w.push_back(static_cast<uint32_t>(spec.virtual_table.size()));
    for (void* code : spec.virtual_table)
        w.push_back(word_of(code));
    m_records.push_back(std::move(w));
    return static_cast<int32_t>(m_records.size() - 1);
}

void ImageClasses::build() {
    std::vector<const uint32_t*> table;
    for (auto& record : m_records)
        table.push_back(record.data());
    rt::build_image_classes(table.data(), static_cast<int32_t>(table.size()));
}

std::vector<std::string> take_assertions() {
    // The first call switches the platform to headless through the environment before initializing
    // it.
    if (!platform::is_initialized()) {
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        std::string error;
        if (!platform::initialize(error))
            std::fprintf(stderr, "platform: %s\n", error.c_str());
    }
    std::vector<std::string> found;
    for (const std::string& box : platform::headless::take_message_box_log()) {
        int code = 0, line = 0;
        char file[128] = "";
        size_t at = box.find("Failed Assertion: ");
        if (at == std::string::npos)
            continue;
        std::sscanf(box.c_str() + at, "Failed Assertion: %d", &code);
        size_t tail = box.rfind("\n ");
        if (tail != std::string::npos)
            std::sscanf(box.c_str() + tail, " %127s : %d", file, &line);
        // With no name, %127s reads the ':' itself and the line stays unread; a box for code 4
        // ending in "\n : 12" is re-read here and gives "4 :12".
        if (std::string(file) == ":") { // no file name: " : line"
            file[0] = '\0';
            std::sscanf(box.c_str() + tail, " : %d", &line);
        }
        found.push_back(std::to_string(code) + " " + file + ":" + std::to_string(line));
    }
    return found;
}

} // namespace objects_test
