#include "runtime/image/entry_table.h"

namespace rt {
namespace {

// The table the assembly point (runtime/modules.cpp) built from every
// module's entries.inc.
std::span<const RuntimeEntry> g_entries;

} // namespace

void set_runtime_entries(std::span<const RuntimeEntry> entries) {
    g_entries = entries;
}

std::span<const RuntimeEntry> runtime_entries() {
    return g_entries;
}

void* find_runtime_entry(std::string_view name) {
    for (const RuntimeEntry& entry : g_entries) {
        if (entry.name && entry_names_equal(entry.name, name))
            return entry.routine;
    }
    return nullptr;
}

} // namespace rt
