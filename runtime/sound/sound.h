// Sounds stored in the image and the note player's MIDI channels.
#pragma once

#include <cstdint>
#include <string>

namespace rt {
struct Object;
} // namespace rt

namespace rt::sound {

// Registers the Sound class, the sound item factory and the hook that
// releases the sound device at shutdown.
void install_sound_module();

// ---- Sound items ---------------------------------------------------------------

// A sound item: unsigned 8-bit mono samples at 22,050 Hz (128 is silence).
struct SoundItem {
    uint32_t byte_count = 0;
    const uint8_t* samples = nullptr; // inside the item, not owned
};

constexpr uint32_t kSoundItemHeaderBytes = 8;
constexpr int32_t kSampleRate = 22050;

// Reads a sound item from `available` bytes at `item`. false + reason when
// the kind is not 6 or the samples run past the bytes.
bool read_sound_item(const uint8_t* item, uint32_t available, SoundItem& out, std::string& error);

// A new Sound (one reference) playing the item's samples.
Object* new_sound(const SoundItem& item);
bool is_sound(const Object* object);

// Stops every sound and closes the sound device (the end of RuntimeRun).
void release_sound_engine();

// ---- Note players --------------------------------------------------------------

// The MIDI side of a NotePlayer control. The window module calls attach when
// it creates the control (the first one opens the MIDI device and each takes
// the lowest free of 16 channels) and detach when it destroys it (the last
// one closes the device). The entries attach a control they have not seen.
void attach_note_player(Object* control);
void detach_note_player(Object* control);

} // namespace rt::sound

// Runtime entries of this module (bound by name; C calling convention).
extern "C" {
void soundPlay(rt::Object* sound);
void soundPlayLooping(rt::Object* sound);
void soundStop(rt::Object* sound);
bool soundIsPlaying(rt::Object* sound);
int32_t notePlayerInstrumentGetter(rt::Object* player, int32_t parameter);
void notePlayerInstrumentSetter(rt::Object* player, int32_t parameter, int32_t instrument);
void notePlayerPlayNote(rt::Object* player, int32_t note, int32_t velocity);
}
