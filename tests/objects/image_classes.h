// Test helpers for the object tests: class tables laid out like the records
// of an application image, and the assertion dialogs a test caused.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/objects/objects.h"

namespace objects_test {

// One application class as the image describes it.
struct ClassSpec {
    uint32_t instance_size = 16;
    const char* name = nullptr;
    int32_t super = -1;
    rt::ClassHook constructor = nullptr;
    rt::ClassHook destructor = nullptr;
    bool is_interface = false;
    std::vector<int32_t> interfaces;
    std::vector<std::pair<const char*, void*>> methods;
    std::vector<std::tuple<const char*, void*, int32_t>> events; // name, code, key
    std::vector<std::pair<const char*, void*>> menu_handlers;
    std::vector<void*> virtual_table;
};

// Builds class records and String constants in image form and hands the
// table to the runtime.
class ImageClasses {
  public:
    // Adds a reference to the built-in class `name`; returns its index.
    int32_t builtin(const char* name);
    // Adds an application class; returns its index.
    int32_t add(const ClassSpec& spec);
    // Builds the runtime class table from everything added.
    void build();

  private:
    uint32_t constant(const char* text);
    std::deque<std::pair<rt::String, std::string>> m_strings;
    std::deque<std::vector<uint32_t>> m_records;
};

// Turns on the headless platform so that assertion dialogs answer OK and are
// logged; returns "code file:line" for each dialog shown since the last call.
std::vector<std::string> take_assertions();

inline uint32_t word_of(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

} // namespace objects_test
