// The runtime entry table: the one list that maps entry names to routines.
// The loader binds image imports through it and plug-ins resolve names in it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace rt {

struct RuntimeEntry {
    const char* name;
    void* routine;
};

// Installs the table; the rows must outlive every lookup. The assembly point
// (runtime/modules.cpp) builds it from the modules' entries.inc fragments;
// until it has, the table is empty and no name is found.
void set_runtime_entries(std::span<const RuntimeEntry> entries);

// All rows of the table, in table order.
std::span<const RuntimeEntry> runtime_entries();

// The routine of the first row whose name equals `name` ignoring letter case,
// or nullptr when no row matches.
void* find_runtime_entry(std::string_view name);

// True when `a` and `b` are equal under the entry-name comparison.
bool entry_names_equal(std::string_view a, std::string_view b);

} // namespace rt
