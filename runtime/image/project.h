// The loaded image's project record: the class table and the project items,
// created in table order and fetched by number.
#pragma once

#include "runtime/image/image_blocks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

struct Object;

// A block of the running image (data or code), for checking references into it.
struct DataRange {
    const uint8_t* begin = nullptr;
    uint32_t size = 0;
    // True when [p, p + length) lies inside the range.
    bool contains(const void* p, uint32_t length) const;
};

// The data and code blocks of an image.
struct ImageRanges {
    DataRange data;
    DataRange code;
};

void set_image_data_range(DataRange range);
void set_image_code_range(DataRange range);
DataRange image_data_range();
ImageRanges image_ranges();

struct ProjectRecord {
    std::vector<const uint32_t*> classes; // absolute class record addresses
    std::vector<const uint32_t*> items;   // absolute item addresses; nullptr = empty slot
};

// Reads the project record at `record` and checks every class record and
// project item it lists against the image's blocks. false with `error` (a
// message for the user) when anything lies outside its block or is damaged;
// what it hands out can then be read without further checks.
bool read_project_record(const void* record, const ImageRanges& image, ProjectRecord& out,
                         std::string& error);

// Makes an object from a project item: `words` points at the item's first
// word (its kind); `available` is the number of bytes from there to the end
// of the data block. nullptr leaves the slot empty.
using ProjectItemFactory = Object* (*)(const uint32_t* words, uint32_t available);

// Modules that own an item kind (pictures, sounds, the menu bar) register
// its factory before RuntimeInit runs.
void register_project_item_factory(uint32_t kind, ProjectItemFactory factory);

// Creates the items in table order: settings apply at once, a module
// instance is created and stored in its variable, other kinds go to their
// factory. An unknown kind shows the assertion dialog with code 3.
void create_project_items(const ProjectRecord& project, DataRange range);

// Item `number` (borrowed), nullptr for 0, empty slots and numbers out of range.
Object* project_item(int32_t number);
void clear_project_items();

} // namespace rt

extern "C" rt::Object* RuntimeProjectObject(int32_t number);
