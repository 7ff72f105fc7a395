// The Sound class: a stored sound's samples, played through a buffer of
// the platform's sound device that is made on first play.
#include "runtime/sound/sound.h"

#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

namespace rt::sound {
namespace {

struct SoundObject {
    Object header;
    const uint8_t* samples; // in the image, not owned
    uint32_t byte_count;
    platform::SoundId buffer;   // 0 until first played
    uint32_t engine_generation; // the engine the buffer belongs to
};

// The sound engine: the platform's sound device, opened on first play. A
// device that cannot be opened is not asked again; sounds then stay silent
// and nothing is reported.
enum class EngineState { absent, open, unavailable };
EngineState g_engine = EngineState::absent;
uint32_t g_generation = 1;

bool engine_ready() {
    if (g_engine == EngineState::absent) {
        std::string error;
        g_engine =
            platform::sound_device_open(error) ? EngineState::open : EngineState::unavailable;
    }
    return g_engine == EngineState::open;
}

// The sound's buffer on the current engine, 0 when it has none.
platform::SoundId current_buffer(SoundObject* s) {
    if (s->buffer && s->engine_generation != g_generation)
        s->buffer = 0; // made on a device that has been closed since
    return s->buffer;
}

void destroy_sound(Object* object, ClassRecord*) {
    auto* s = reinterpret_cast<SoundObject*>(object);
    if (platform::SoundId buffer = current_buffer(s))
        platform::sound_destroy(buffer);
    s->buffer = 0;
}

ClassRecord make_sound_class() {
    ClassRecord cls;
    cls.name = "Sound";
    cls.superclass = object_class();
    cls.instance_size = sizeof(SoundObject);
    cls.destructor = destroy_sound;
    return cls;
}

ClassRecord* sound_class() {
    static ClassRecord cls = make_sound_class();
    return &cls;
}

SoundObject* as_sound(Object* object) {
    if (!object || !object_isa(object, sound_class()))
        return nullptr;
    return reinterpret_cast<SoundObject*>(object);
}

void play(Object* object, bool loop) {
    SoundObject* s = as_sound(object);
    if (!s || !engine_ready())
        return;
    if (!current_buffer(s)) {
        std::string error;
        s->buffer = platform::sound_create(s->samples, s->byte_count, error);
        s->engine_generation = g_generation;
        if (!s->buffer)
            return; // stays without a buffer and silent
    }
    platform::sound_play(s->buffer, loop);
}

// Takes at most one pending message and hands it on as the loop would, so
// that a loop polling a sound keeps the program responsive.
void handle_one_message() {
    platform::Message m;
    if (!platform::peek_message(m) || m.kind == platform::msg::quit)
        return; // the quit message stays posted for the loop
    auto filter = runtime_hooks().filter_keyboard;
    if (!filter || !filter(&m))
        platform::dispatch_message(m);
}

Object* create_sound_item(const uint32_t* words, uint32_t available) {
    SoundItem item;
    std::string error;
    read_sound_item(reinterpret_cast<const uint8_t*>(words), available, item, error);
    return new_sound(item); // a refused item makes a silent sound
}

void release_on_shutdown() {
    release_sound_engine();
}

} // namespace

Object* new_sound(const SoundItem& item) {
    Object* object = new_object(sound_class());
    auto* s = reinterpret_cast<SoundObject*>(object);
    s->samples = item.samples;
    s->byte_count = item.samples ? item.byte_count : 0;
    return object;
}

bool is_sound(const Object* object) {
    return object && object_isa(object, sound_class());
}

void release_sound_engine() {
    if (g_engine == EngineState::open)
        platform::sound_device_close();
    g_engine = EngineState::absent;
    ++g_generation;
}

void install_sound_module() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    register_builtin_class(sound_class());
    register_project_item_factory(image_format::kItemSound, create_sound_item);
    runtime_hooks().release_sound = release_on_shutdown;
}

} // namespace rt::sound

using namespace rt;
using namespace rt::sound;

extern "C" void soundPlay(Object* sound) {
    play(sound, false);
}

// Plays the sound over and over; a sound already playing only starts looping.
extern "C" void soundPlayLooping(Object* sound) {
    play(sound, true);
}

extern "C" void soundStop(Object* object) {
    SoundObject* s = as_sound(object);
    if (s && current_buffer(s))
        platform::sound_stop(s->buffer);
}

extern "C" bool soundIsPlaying(Object* object) {
    handle_one_message();
    SoundObject* s = as_sound(object);
    return s && current_buffer(s) && platform::sound_is_playing(s->buffer);
}
