// The menu bar item: the manifest's [[menu]] tables as a menu description
// stream, read back with the runtime's own reader before it is kept.
#pragma once

#include "tools/imagebuild/manifest.h"

#include <cstdint>
#include <vector>

namespace imagebuild {

// The description stream of the manifest's menus (without the item's kind
// and length words). Throws BuildError when the stream does not read back.
std::vector<uint8_t> menu_bar_stream(const Manifest& manifest);

} // namespace imagebuild
