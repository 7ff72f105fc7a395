// The assembly point: builds the runtime entry table from the modules'
// entries.inc fragments and installs each module into the layers below it.
// A new module adds its fragment to kEntries and its install routine to
// kInstallers, nothing more; see runtime/README.md.
#include "runtime/modules.h"

#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

namespace rt {
namespace {

// clang-format off
#define ENTRY(routine) {#routine, reinterpret_cast<void*>(&routine)}
// clang-format on

// Binding depends on the names alone, never on the row order.
const RuntimeEntry kEntries[] = {
#include "runtime/core/entries.inc"
#include "runtime/image/entries.inc"
#include "runtime/objects/entries.inc"
};

#undef ENTRY

// Run in this order, lowest layer first, before RuntimeInit.
void (*const kInstallers[])() = {
    &install_core_module,
};

} // namespace

void install_runtime_modules() {
    set_runtime_entries(kEntries);
    for (auto install : kInstallers)
        install();
}

} // namespace rt
