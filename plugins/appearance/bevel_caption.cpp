// The bevel button's caption: the button keeps its String, shows it without
// its "&" marks, and its "&" letter is the button's Alt accelerator.
#include "bevel_button.h"

#include "control_data.h"
#include "painter.h"
#include "runtime_calls.h"

namespace bevelkit {
namespace {

Entry<const char* (*)(String*)> c_string{"StringGetCString"};
Entry<String* (*)(String*)> lock_string{"VELTLockString"};
Entry<void (*)(String*)> unlock_string{"VELTUnlockString"};
Entry<void (*)(Object*, int32_t)> set_accelerator{"VELTSetControlAccelerator"};

bool is_letter_or_digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

char accelerator_letter(String* caption) {
    auto read = c_string();
    const char* text = read && caption ? read(caption) : "";
    for (; text[0]; ++text) {
        if (text[0] != '&')
            continue;
        if (text[1] == '&') {
            ++text; // "&&" shows one "&"
            continue;
        }
        char c = text[1];
        if (!is_letter_or_digit(c))
            return 0;
        return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return 0;
}

String* bevel_caption(Object* self, int32_t) {
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    auto lock = lock_string();
    return d && lock ? lock(d->caption) : nullptr;
}

// Keeps the new caption, drops the old one, gives the button the caption's
// accelerator (or none) and redraws it.
void bevel_set_caption(Object* self, int32_t, String* caption) {
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    auto lock = lock_string();
    if (!d || !lock)
        return;
    String* old = d->caption;
    d->caption = lock(caption);
    if (auto unlock = unlock_string(); unlock && old)
        unlock(old);
    if (auto set = set_accelerator())
        set(self, accelerator_letter(d->caption));
    redraw(self);
}

void release_caption(Object* self) {
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!d || !d->caption)
        return;
    String* caption = d->caption;
    d->caption = nullptr;
    if (auto unlock = unlock_string())
        unlock(caption);
}

} // namespace bevelkit
