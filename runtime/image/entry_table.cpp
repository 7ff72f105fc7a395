#include "runtime/image/entry_table.h"

#include "runtime/core/core.h"
#include "runtime/image/project.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/ui.h"

namespace rt {
namespace {

#define ENTRY(routine)                                                                             \
    { #routine, reinterpret_cast < void*>(&routine) }

// Rows come from each module's entries.inc; a module only ever appends to its
// own fragment. Binding depends on the names alone, never on the row order.
const RuntimeEntry kEntries[] = {
#include "runtime/core/entries.inc"
#include "runtime/image/entries.inc"
#include "runtime/objects/entries.inc"
#include "runtime/ui/entries.inc"
};

#undef ENTRY

} // namespace

// Installs the feature modules' classes and hooks before RuntimeInit.
void install_runtime_modules() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    ui::install_ui_module();
}

std::span<const RuntimeEntry> runtime_entries() {
    return kEntries;
}

void* find_runtime_entry(std::string_view name) {
    for (const RuntimeEntry& entry : kEntries) {
        if (entry.name && entry_names_equal(entry.name, name))
            return entry.routine;
    }
    return nullptr;
}

} // namespace rt
