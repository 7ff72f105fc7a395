/*
 * Plays sounds only while soundOn is set, and waits for them to stop.
 */
#include "game/sounds.h"

#include "game/main_routines.h"
#include "game/presenter.h"

namespace game {

void play_if_sound_on(int32_t item) {
    if (main_routines().soundOn)
        presenter().play_sound(item);
}

void wait_for_sound(int32_t item) {
    // Polls, running the background task each pass.
    while (presenter().sound_playing(item))
        RuntimeBackgroundTask();
}

} // namespace game
