// Internal: the backend the sound device and the MIDI port run on. Platform
// start-up attaches it once the backend has started and detaches it at
// shutdown, after closing both; while none is attached, opening either fails.
#pragma once

#include "platform/backend.h"

namespace platform::sound {

void attach_backend(const backend::Backend* backend);
// The attached backend, or nullptr while the platform is not initialized.
const backend::Backend* attached_backend();

} // namespace platform::sound
