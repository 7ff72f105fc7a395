// The eight control descriptions bevelkit registers, in registration order.
#pragma once

#include "runtime/plugins/plugin_sdk.h"

#include <span>

namespace bevelkit {

std::span<const VELTControl* const> control_descriptions();

} // namespace bevelkit
