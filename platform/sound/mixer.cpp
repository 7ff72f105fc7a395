// The sound device: buffers of 8-bit unsigned mono samples mixed by
// summing their distance from silence (128) and clipping. The backend's
// audio thread pulls mixed samples; every entry takes the audio lock.
//
// An open but silent backend device still costs CPU (its audio thread and
// the sound server keep mixing silence), so the backend's device is closed
// after kIdleCloseMs of silence and opened again by the next play. The
// device stays open as far as the program can tell: buffers are kept.
#include "platform/base/handles.h"
#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_log.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace platform::sound {

namespace {
struct Buffer {
    std::vector<uint8_t> samples;
    size_t position = 0;
    bool playing = false;
    bool looping = false;
};

std::recursive_mutex g_lock;
base::HandleTable<Buffer> g_buffers;
bool g_open = false;            // the device as the program sees it
bool g_backend_running = false; // the backend's device
uint32_t g_last_active_ms = 0;  // when a buffer was last seen playing
std::vector<std::string> g_log;

// How long the backend device stays open in silence, and how often a
// waiting program looks whether the playing buffers have ended.
constexpr uint32_t kIdleCloseMs = 2000;
constexpr int32_t kPlayingPollMs = 250;

// The backend's clock (the virtual one on headless).
uint32_t now_ms() {
    const backend::Backend* b = attached_backend();
    if (b && b->ticks_ms)
        return b->ticks_ms();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

constexpr size_t max_samples = 64u * 1024 * 1024;
} // namespace

std::vector<std::string> take_log() {
    std::lock_guard lock(g_lock);
    return std::exchange(g_log, {});
}

} // namespace platform::sound

namespace platform {

using sound::g_lock;

bool sound_device_open(std::string& error) {
    std::lock_guard lock(g_lock);
    if (sound::g_open)
        return true;
    const backend::Backend* b = sound::attached_backend();
    if (!b) {
        error = "the platform is not initialized";
        return false;
    }
    if (!b->audio_open) {
        error = "this backend has no sound device";
        return false;
    }
    sound::g_open = b->audio_open(error);
    sound::g_backend_running = sound::g_open;
    sound::g_last_active_ms = sound::now_ms();
    return sound::g_open;
}

bool sound_device_available() {
    std::lock_guard lock(g_lock);
    return sound::g_open;
}

void sound_device_close() {
    bool was_open;
    {
        std::lock_guard lock(g_lock);
        was_open = sound::g_backend_running;
        sound::g_open = false;
        sound::g_backend_running = false;
    }
    // The backend's audio thread may be inside mix_audio: close outside the lock.
    const backend::Backend* b = sound::attached_backend();
    if (was_open && b && b->audio_close)
        b->audio_close();
    std::lock_guard lock(g_lock);
    sound::g_buffers.clear();
}

SoundId sound_create(const uint8_t* samples, size_t count, std::string& error) {
    std::lock_guard lock(g_lock);
    if (!sound::g_open) {
        error = "no sound device";
        return 0;
    }
    if (!samples || count == 0 || count > sound::max_samples) {
        error = count == 0 || !samples ? "a sound needs samples" : "the sound is too long";
        return 0;
    }
    auto b = std::make_unique<sound::Buffer>();
    b->samples.assign(samples, samples + count);
    SoundId id = sound::g_buffers.add(std::move(b));
    if (!id)
        error = "too many sounds";
    return id;
}

bool sound_destroy(SoundId id) {
    std::lock_guard lock(g_lock);
    return sound::g_buffers.remove(id);
}

bool sound_play(SoundId id, bool loop) {
    std::lock_guard lock(g_lock);
    sound::Buffer* b = sound::g_buffers.get(id);
    if (!b)
        return false;
    if (!sound::g_backend_running) {
        std::string error;
        const backend::Backend* backend = sound::attached_backend();
        if (!backend || !backend->audio_open || !backend->audio_open(error))
            return false;
        sound::g_backend_running = true;
        sound::g_log.push_back("device reopened");
    }
    sound::g_last_active_ms = sound::now_ms();
    b->looping = loop;
    if (!b->playing) {
        if (b->position >= b->samples.size())
            b->position = 0;
        b->playing = true;
    }
    sound::g_log.push_back("play " + std::to_string(id & 0xFFFF) + (loop ? " loop" : " once"));
    return true;
}

bool sound_stop(SoundId id) {
    std::lock_guard lock(g_lock);
    sound::Buffer* b = sound::g_buffers.get(id);
    if (!b)
        return false;
    b->playing = false;
    sound::g_log.push_back("stop " + std::to_string(id & 0xFFFF));
    return true;
}

bool sound_is_playing(SoundId id) {
    std::lock_guard lock(g_lock);
    sound::Buffer* b = sound::g_buffers.get(id);
    return b && b->playing;
}

} // namespace platform

namespace platform::backend {

int32_t close_idle_audio() {
    uint32_t now = sound::now_ms();
    {
        std::lock_guard lock(g_lock);
        if (!sound::g_backend_running)
            return -1;
        for (uint32_t id : sound::g_buffers.handles()) {
            if (sound::g_buffers.get(id)->playing) {
                sound::g_last_active_ms = now;
                return sound::kPlayingPollMs;
            }
        }
        uint32_t idle = now - sound::g_last_active_ms;
        if (idle < sound::kIdleCloseMs)
            return int32_t(sound::kIdleCloseMs - idle);
        sound::g_backend_running = false;
        sound::g_log.push_back("device idle");
    }
    // The backend's audio thread may be inside mix_audio: close outside the lock.
    const Backend* b = sound::attached_backend();
    if (b && b->audio_close)
        b->audio_close();
    return -1;
}

void lock_audio() {
    sound::g_lock.lock();
}
void unlock_audio() {
    sound::g_lock.unlock();
}

void mix_audio(uint8_t* out, size_t count) {
    std::lock_guard lock(sound::g_lock);
    std::vector<int32_t> sum(count, 0);
    for (uint32_t id : sound::g_buffers.handles()) {
        sound::Buffer* b = sound::g_buffers.get(id);
        if (!b->playing)
            continue;
        for (size_t i = 0; i < count; ++i) {
            if (b->position >= b->samples.size()) {
                if (!b->looping) {
                    b->playing = false;
                    break;
                }
                b->position = 0;
            }
            sum[i] += int32_t(b->samples[b->position++]) - 128;
        }
        if (b->playing && !b->looping && b->position >= b->samples.size())
            b->playing = false;
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = uint8_t(std::clamp(sum[i], -128, 127) + 128);
}

} // namespace platform::backend
