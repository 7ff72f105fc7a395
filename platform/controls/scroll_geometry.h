// Where the parts of a scroll bar lie along its length, and which position a
// dragged thumb stands for. Lengths are in pixels along the bar.
#pragma once

#include "platform/controls/controls.h"

namespace platform::controls {

struct ScrollLayout {
    int32_t arrow = 0;       // length of each arrow button
    int32_t track_start = 0; // the track lies between the arrows
    int32_t track_end = 0;
    int32_t thumb_start = 0; // the thumb: empty (length 0) when the bar is inactive
    int32_t thumb_length = 0;
    bool has_thumb() const { return thumb_length > 0; }
};

// The smallest thumb a proportional bar shows.
constexpr int32_t min_thumb = 8;

// The highest position a bar can take: the maximum, less the page beyond its
// first row.
int32_t max_position(const ScrollState& s);
// Whether the range holds more than one position.
bool scroll_range_active(const ScrollState& s);

// The layout of a bar `length` long and `thickness` thick. Arrows are square
// unless the bar is too short for that; the thumb is square without a page,
// proportional to page / range with one, and missing when the range is
// empty or there is no room.
ScrollLayout scroll_layout(int32_t length, int32_t thickness, const ScrollState& s);
// The layout with the thumb put at `thumb_start` (clamped into the track).
ScrollLayout with_thumb_at(ScrollLayout layout, int32_t thumb_start);
// The position a thumb starting at `thumb_start` stands for (rounded).
int32_t position_for_thumb(const ScrollLayout& layout, const ScrollState& s, int32_t thumb_start);

} // namespace platform::controls
