/*
 * Lets the game tests reach the runtime through the game's opaque quillmoor types. Each helper
 * reinterpret_casts between a game type and the matching rt type, then forwards to one runtime
 * entry: making and reading strings, making plain objects and reading their reference counts,
 * seeding random numbers, and adding or removing a periodic task.
 */
#include "runtime_probe.h"

#include "runtime/core/core.h"
#include "runtime/objects/objects.h"

namespace gametest {

game::String* new_string(const std::string& text) {
    return reinterpret_cast<game::String*>(rt::make_string(text));
}

std::string text_of(const game::String* s) {
    return rt::to_std_string(reinterpret_cast<const rt::String*>(s));
}

game::Object* new_plain_object() {
    return reinterpret_cast<game::Object*>(rt::new_object(rt::object_class()));
}

int32_t refs_of(const game::Object* object) {
    return reinterpret_cast<const rt::Object*>(object)->refs;
}

bool is_image_constant(const game::String* s) {
    return rt::is_image_constant(reinterpret_cast<const rt::String*>(s));
}

void seed_random(int32_t seed) {
    rt::seed_rnd(seed);
}

void* run_in_background(void (*task)()) {
    // The lambda captures nothing, so it converts to the plain callback the runtime takes. The
    // task's function pointer travels in the void* data argument and is cast back to a function
    // pointer before each call.
    return rt::add_periodic_task([](void* t) { reinterpret_cast<void (*)()>(t)(); },
                                 reinterpret_cast<void*>(task), 0);
}

void stop_background(void* handle) {
    // The handle is the PeriodicTask pointer that add_periodic_task returned in run_in_background.
    rt::remove_periodic_task(static_cast<rt::PeriodicTask*>(handle));
}

} // namespace gametest
