// The behaviour routines of the seven controls other than the bevel button.
#pragma once

#include <cstdint>

namespace bevelkit {

struct Object;

void separator_draw(Object* self);

void chasing_arrows_draw(Object* self);
void chasing_arrows_idle(Object* self);

void little_arrows_draw(Object* self);
bool little_arrows_mouse_down(Object* self, int32_t x, int32_t y);
void little_arrows_mouse_drag(Object* self, int32_t x, int32_t y);
void little_arrows_mouse_up(Object* self, int32_t x, int32_t y);

void disclosure_draw(Object* self);
bool disclosure_mouse_down(Object* self, int32_t x, int32_t y);
void disclosure_mouse_drag(Object* self, int32_t x, int32_t y);
void disclosure_mouse_up(Object* self, int32_t x, int32_t y);

void placard_draw(Object* self);
void popup_arrow_draw(Object* self);
void image_well_draw(Object* self);
// Placard, PopupArrow and ImageWell hand the mouse to the application's
// MouseDown, MouseDrag and MouseUp (control coordinates).
bool mouse_events_down(Object* self, int32_t x, int32_t y);
void mouse_events_drag(Object* self, int32_t x, int32_t y);
void mouse_events_up(Object* self, int32_t x, int32_t y);

} // namespace bevelkit
