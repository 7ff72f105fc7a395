// The assembly point: builds the runtime entry table from the modules'
// entries.inc fragments and installs each module into the layers below it.
// A new module adds one line to each of the three lists here (its public
// header, its fragment, its install routine); see runtime/README.md.
#include "runtime/modules.h"

// 1. The modules' public headers.
#include "runtime/core/core.h"
#include "runtime/files/files.h"
#include "runtime/graphics/graphics.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"
#include "runtime/sound/sound.h"
#include "runtime/ui/ui.h"

namespace rt {
namespace {

// clang-format off
#define ENTRY(routine) {#routine, reinterpret_cast<void*>(&routine)}
// clang-format on

// 2. The entry table, one fragment per module. Binding depends on the names
// alone, never on the row order.
const RuntimeEntry kEntries[] = {
#include "runtime/core/entries.inc"
#include "runtime/files/entries.inc"
#include "runtime/graphics/entries.inc"
#include "runtime/image/entries.inc"
#include "runtime/objects/entries.inc"
#include "runtime/plugins/entries.inc"
#include "runtime/sound/entries.inc"
#include "runtime/ui/entries.inc"
};

#undef ENTRY

// 3. The install routines of modules that lend services to the layers below,
// run in this order (lowest layer first) before RuntimeInit.
void (*const kInstallers[])() = {
    &install_core_module,
    &files::install_files_module,
    &graphics::install_graphics_module,
    &sound::install_sound_module,
    &plugins::install_plugins_module,
    &ui::install_ui_module,
};

} // namespace

void install_runtime_modules() {
    set_runtime_entries(kEntries);
    for (auto install : kInstallers)
        install();
}

} // namespace rt
