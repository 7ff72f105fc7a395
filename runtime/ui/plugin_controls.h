// Controls of plug-in classes inside the window module: the hooks to the
// plug-in's routines, and the pane whose plug-in control is drawing.
#pragma once

#include "runtime/ui/ui.h"

namespace rt::ui {

const PluginControlHooks& plugin_control_hooks();

// Draws a plug-in control on its pane's paint context; false when its class
// has no draw routine.
bool draw_plugin_control(Object* control, platform::DcId paint_dc);

// The drawing services the painting code was given.
const GraphicsServices& graphics_services();

} // namespace rt::ui
