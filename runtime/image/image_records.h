// Checks of the records the runtime reads from the image's data block: class
// records, project items and String records. The project record reader runs
// them on everything it hands out, so the class builder and the item
// factories read only words that lie inside the blocks and references that
// point where they should.
#pragma once

#include "runtime/image/project.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// True when `s` is a String record the runtime may read: 4-byte aligned,
// lying whole inside `data`, with a length of at least 0 and its text block
// (length prefix, text and NUL) inside `data` too.
bool is_string_record_inside(const void* s, DataRange data);

// What is wrong with the class record at `record`, as the end of a sentence
// ("has a method outside the code block"), or "" when it is sound: every
// word inside the data block, every String a String record there, every code
// reference 0 or inside the code block, every class
// index inside a table of `class_count` classes and a plausible instance
// size.
std::string class_record_fault(const uint32_t* record, uint32_t class_count,
                               const ImageRanges& image);

// The same for the project item at `item`: its words up to the data its kind
// carries lie inside the data block, a module instance names a class inside
// the table and a variable inside the data block, and a settings stream
// reads to its end. Kinds the runtime does not know are left to the item
// creation, which shows the assertion dialog for them.
std::string project_item_fault(const uint32_t* item, uint32_t class_count,
                               const ImageRanges& image);

// A module instance is written into its variable while the items are
// created; a variable inside an item (`items` have all passed
// project_item_fault) would change an item that was checked before. What is
// wrong with `item` in that respect, or "".
std::string module_variable_fault(const uint32_t* item, const std::vector<const uint32_t*>& items);

} // namespace rt
