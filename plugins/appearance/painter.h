// Drawing a control through the runtime's Graphics entries, in window
// coordinates, with the system's classic colours; and the few other runtime
// services every control uses (bounds, redraw, events, the clock).
#pragma once

#include "runtime/plugins/plugin_sdk.h"

#include <cstdint>
#include <string>

namespace bevelkit {

struct Object;
struct String;

int32_t system_color(int32_t index);
bool bounds_of(Object* control, VELTRect& out);
bool contains(const VELTRect& r, int32_t x, int32_t y);
void redraw(Object* control);
// Milliseconds of the runtime's clock.
uint32_t now_ms();

// Calls the application's handler of `event` with the control and `a`, `b`;
// false when there is none (or it answered false).
bool raise_event(Object* control, const VELTEvent& event, int32_t a = 0, int32_t b = 0);
bool has_handler(Object* control, const VELTEvent& event);

enum class Direction { up, down, left, right };

class Painter {
  public:
    explicit Painter(Object* control);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool ok() const { return m_graphics != nullptr; }

    void fill(const VELTRect& r, int32_t colour);
    // One-pixel lines, the last pixel included.
    void hline(int32_t x0, int32_t x1, int32_t y, int32_t colour);
    void vline(int32_t x, int32_t y0, int32_t y1, int32_t colour);
    // A line the way the platform draws it: the end point left out.
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour);
    void frame(const VELTRect& r, int32_t top_left, int32_t bottom_right);
    // Classic two-pixel edges; each returns the rectangle inside.
    VELTRect raised(const VELTRect& r);
    VELTRect sunken(const VELTRect& r);
    // A solid triangle of `size` rows pointing `d`, centred on (cx, cy).
    void triangle(int32_t cx, int32_t cy, int32_t size, Direction d, int32_t colour);
    void pixel(int32_t x, int32_t y, int32_t colour);

    void font(String* face, int32_t size, bool bold, bool italic, bool underline);
    int32_t text_width(const std::string& text);
    int32_t text_ascent();
    int32_t text_height();
    void text(const std::string& text, int32_t x, int32_t baseline, int32_t colour);

    void picture(Object* picture, int32_t x, int32_t y);
    static int32_t picture_width(Object* picture);
    static int32_t picture_height(Object* picture);

  private:
    void colour(int32_t c);
    Object* m_graphics = nullptr;
};

} // namespace bevelkit
