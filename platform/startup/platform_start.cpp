// Platform start-up: chooses the backend from QUILLMOOR_PLATFORM, starts the
// core and the sound device's backend on it, and gives a backend that draws
// no message box of its own the one drawn with the standard controls.
#include "platform/base/printable_text.h"
#include "platform/controls/message_dialog.h"
#include "platform/core/core_start.h"
#include "platform/sound/sound_backend.h"

#include <cstdlib>

namespace platform {
namespace {

const backend::Backend* choose_backend(std::string& error) {
    const char* name = std::getenv("QUILLMOOR_PLATFORM");
    std::string choice = name && *name ? name : "sdl";
    if (choice == "headless")
        return backend::headless_backend();
    if (choice == "sdl") {
        const backend::Backend* b = backend::sdl_backend();
        if (!b)
            error = "the sdl backend is not part of this build (set QUILLMOOR_PLATFORM=headless)";
        return b;
    }
    error = "unknown QUILLMOOR_PLATFORM \"" + printable_text(choice) + "\" (use sdl or headless)";
    return nullptr;
}

} // namespace

bool initialize(std::string& error) {
    if (is_initialized())
        return true;
    const backend::Backend* b = choose_backend(error);
    if (!b || !core::start(*b, error))
        return false;
    core::set_message_box_fallback(&controls::run_message_dialog);
    sound::attach_backend(b);
    return true;
}

// Windows go first (their procedures may still stop sounds), then the sound
// device and MIDI, then the backend.
void shutdown() {
    if (!is_initialized())
        return;
    core::destroy_all_windows();
    midi_close();
    sound_device_close();
    sound::attach_backend(nullptr);
    core::stop();
}

} // namespace platform

namespace platform::backend {
#ifndef QUILLMOOR_HAVE_SDL_BACKEND
const Backend* sdl_backend() {
    return nullptr;
}
#endif
} // namespace platform::backend
