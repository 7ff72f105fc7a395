// SDL key events to the platform's virtual key codes. Letters and digits
// follow the keyboard layout (the key's symbol); every other key its
// position (scan code), as the runtime's shortcut texts expect.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

// Pairs a scan code, which is a key's position whatever the layout, with the virtual key it
// reports.
struct ScanKey {
    SDL_Scancode scan;
    uint32_t vk;
};

// virtual_key_of searches this front to back, so the first entry for a scan code wins; both Enter
// keys report key::enter. SDL numbers SDL_SCANCODE_KP_0 after SDL_SCANCODE_KP_9, outside the range
// used for the other keypad digits, so it is listed here.
constexpr ScanKey scan_keys[] = {
    {SDL_SCANCODE_RETURN, key::enter},
    {SDL_SCANCODE_KP_ENTER, key::enter},
    {SDL_SCANCODE_ESCAPE, key::escape},
    {SDL_SCANCODE_BACKSPACE, key::backspace},
    {SDL_SCANCODE_TAB, key::tab},
    {SDL_SCANCODE_SPACE, key::space},
    {SDL_SCANCODE_MINUS, key::minus},
    {SDL_SCANCODE_EQUALS, key::equals},
    {SDL_SCANCODE_LEFTBRACKET, key::left_bracket},
    {SDL_SCANCODE_RIGHTBRACKET, key::right_bracket},
    {SDL_SCANCODE_BACKSLASH, key::backslash},
    {SDL_SCANCODE_SEMICOLON, key::semicolon},
    {SDL_SCANCODE_APOSTROPHE, key::quote},
    {SDL_SCANCODE_GRAVE, key::backquote},
    {SDL_SCANCODE_COMMA, key::comma},
    {SDL_SCANCODE_PERIOD, key::period},
    {SDL_SCANCODE_SLASH, key::slash},
    {SDL_SCANCODE_CAPSLOCK, key::caps_lock},
    {SDL_SCANCODE_PRINTSCREEN, key::print_screen},
    {SDL_SCANCODE_SCROLLLOCK, key::scroll_lock},
    {SDL_SCANCODE_PAUSE, key::pause},
    {SDL_SCANCODE_INSERT, key::insert},
    {SDL_SCANCODE_HOME, key::home},
    {SDL_SCANCODE_PAGEUP, key::page_up},
    {SDL_SCANCODE_DELETE, key::del},
    {SDL_SCANCODE_END, key::end},
    {SDL_SCANCODE_PAGEDOWN, key::page_down},
    {SDL_SCANCODE_RIGHT, key::right},
    {SDL_SCANCODE_LEFT, key::left},
    {SDL_SCANCODE_DOWN, key::down},
    {SDL_SCANCODE_UP, key::up},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::num_lock},
    {SDL_SCANCODE_KP_DIVIDE, key::divide},
    {SDL_SCANCODE_KP_MULTIPLY, key::multiply},
    {SDL_SCANCODE_KP_MINUS, key::subtract},
    {SDL_SCANCODE_KP_PLUS, key::add},
    {SDL_SCANCODE_KP_PERIOD, key::decimal},
    {SDL_SCANCODE_KP_0, key::numpad0},
    {SDL_SCANCODE_APPLICATION, key::menu},
    {SDL_SCANCODE_CLEAR, key::clear},
    {SDL_SCANCODE_HELP, key::help},
    {SDL_SCANCODE_LCTRL, key::left_control},
    {SDL_SCANCODE_RCTRL, key::right_control},
    {SDL_SCANCODE_LSHIFT, key::left_shift},
    {SDL_SCANCODE_RSHIFT, key::right_shift},
    {SDL_SCANCODE_LALT, key::left_alt},
    {SDL_SCANCODE_RALT, key::right_alt},
    {SDL_SCANCODE_LGUI, key::left_super},
    {SDL_SCANCODE_RGUI, key::right_super},
};

} // namespace

// Tries the layout-dependent symbol first, so a letter key reports the letter its layout puts
// there. Then it tries ranges of scan codes, then the table.
uint32_t virtual_key_of(const SDL_Keysym& k) {
    // Lower-case key symbols become the upper-case ASCII codes 'A' to 'Z', whether or not Shift is
    // held.
    if (k.sym >= SDLK_a && k.sym <= SDLK_z)
        return uint32_t('A' + (k.sym - SDLK_a));
    // SDL's digit symbols already equal the ASCII codes '0' to '9'.
    if (k.sym >= SDLK_0 && k.sym <= SDLK_9)
        return uint32_t(k.sym);
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_9)
        return key::numpad0 + 1 + (k.scancode - SDL_SCANCODE_KP_1);
    // F1 to F12 form one contiguous run. F13 to F24 form another and continue from f1 + 12, so F14
    // gives f1 + 13.
    if (k.scancode >= SDL_SCANCODE_F1 && k.scancode <= SDL_SCANCODE_F12)
        return key::f1 + (k.scancode - SDL_SCANCODE_F1);
    if (k.scancode >= SDL_SCANCODE_F13 && k.scancode <= SDL_SCANCODE_F24)
        return key::f1 + 12 + (k.scancode - SDL_SCANCODE_F13);
    for (const ScanKey& s : scan_keys) {
        if (s.scan == k.scancode)
            return s.vk;
    }
    // A key with no entry gives 0, and the event code drops it.
    return 0;
}

} // namespace platform::sdl
