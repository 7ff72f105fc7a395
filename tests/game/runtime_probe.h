// What the game tests need from the runtime beyond its entries. The runtime's
// own headers declare the entries with the runtime's types, so they are
// included only in runtime_probe.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace quillmoor {
struct Object;
struct String;
} // namespace quillmoor

namespace game {
using quillmoor::Object;
using quillmoor::String;
} // namespace game

namespace gametest {

// A new String (owned) holding `text`; nil for an empty text.
game::String* new_string(const std::string& text);

// The text of a String.
std::string text_of(const game::String* s);

// A new plain runtime object (owned), and the reference count of an object.
game::Object* new_plain_object();
int32_t refs_of(const game::Object* object);

// True when the runtime treats `s` as a String constant of the image.
bool is_image_constant(const game::String* s);

// Seeds the runtime's random numbers.
void seed_random(int32_t seed);

// Runs `task` from the runtime's background task (as a periodic task due
// at every turn) until the returned handle is given to stop_background.
void* run_in_background(void (*task)());
void stop_background(void* handle);

} // namespace gametest
