/*
 * Stores the backend that the sound code reaches through attached_backend; attaching nullptr makes
 * a later device open fail.
 */
#include "platform/sound/sound_backend.h"

namespace platform::sound {
namespace {

// Starts as nullptr, so attached_backend returns nullptr until start-up attaches a backend.
const backend::Backend* g_backend = nullptr;

} // namespace

void attach_backend(const backend::Backend* backend) {
    g_backend = backend;
}

const backend::Backend* attached_backend() {
    return g_backend;
}

} // namespace platform::sound
