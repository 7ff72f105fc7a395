// The runtime entries the game calls come from the runtime's public header
// for image code; the game names the runtime's types in its own namespace.
#pragma once

#include "quillmoor_entries.h"

namespace game {

using quillmoor::Array;
using quillmoor::Object;
using quillmoor::String;

} // namespace game
