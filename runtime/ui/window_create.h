// RuntimeCreateWindow's work on a record already copied out of the image.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {
struct Object;
}

namespace rt::ui {

// Creates the window that the record stream `bytes` (without its length
// word) describes, storing it in `*slot` (when given) before any property or
// event. Returns a new reference, or nullptr (slot cleared) when the record
// is damaged, names a class that is missing or not a window, or the native
// window cannot be made.
Object* create_window_from_record(const uint8_t* bytes, size_t size, Object** slot);

} // namespace rt::ui
