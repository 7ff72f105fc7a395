// The bevel button: its instance data and its methods.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bevelkit {

struct Object;
struct String;
struct Rows;

// The bevel button's own instance data; the property table names these
// offsets.
struct BevelButtonData {
    String* caption;
    int32_t caption_align;
    int32_t caption_placement;
    int32_t caption_delta;
    Object* icon;
    int32_t icon_align;
    int32_t icon_dx;
    int32_t icon_dy;
    int32_t bevel;
    int32_t has_menu;
    uint8_t value;
    uint8_t pressed;   // drawn pressed: the mouse is down over it
    uint8_t tracking;  // the button holds the mouse
    uint8_t in_action; // its Action handler runs
    int32_t menu_value;
    int32_t button_type;
    String* text_font;
    int32_t text_size;
    uint8_t bold;
    uint8_t italic;
    uint8_t underline;
    uint8_t pad2;
    Rows* rows;
};
static_assert(offsetof(BevelButtonData, value) == 40 && offsetof(BevelButtonData, rows) == 64);

void bevel_delete_all_rows(Object* self);
void bevel_add_row(Object* self, String* text);
void bevel_add_separator(Object* self);
void bevel_remove_row(Object* self, int32_t row);
void bevel_insert_row(Object* self, int32_t row, String* text);
String* bevel_list(Object* self, int32_t row);
void bevel_set_list(Object* self, int32_t row, String* text);
void bevel_add_receiver(Object* self, Object* receiver);
void bevel_remove_receiver(Object* self, Object* receiver);
void bevel_destroy(Object* self);

void bevel_draw(Object* self);
bool bevel_mouse_down(Object* self, int32_t x, int32_t y);
void bevel_mouse_drag(Object* self, int32_t x, int32_t y);
void bevel_mouse_up(Object* self, int32_t x, int32_t y);

} // namespace bevelkit
