/*
 * Pure arithmetic for scroll bar geometry, shared by the bar's painting, hit testing and dragging.
 * Products are done in 64 bits, and pixel and position conversions round to the nearest value
 * instead of truncating.
 */
#include "platform/controls/scroll_geometry.h"

#include <algorithm>

namespace platform::controls {

int32_t max_position(const ScrollState& s) {
    // With a page, the bar can only go as far as to show the last page. For example, range 0..99
    // with page 10 gives 99 − 9 = 90. The result is never below the minimum.
    return std::max(s.minimum, s.maximum - std::max(s.page - 1, 0));
}

bool scroll_range_active(const ScrollState& s) {
    return max_position(s) > s.minimum;
}

ScrollLayout scroll_layout(int32_t length, int32_t thickness, const ScrollState& s) {
    ScrollLayout l;
    // Arrows are as long as the bar is thick, but at most half its length.
    l.arrow = std::min(thickness, length / 2);
    l.track_start = l.arrow;
    l.track_end = length - l.arrow;
    const int32_t track = l.track_end - l.track_start;
    // No active range or no track leaves the layout with only arrows.
    if (!scroll_range_active(s) || track <= 0)
        return l;
    int32_t thumb = thickness;
    if (s.page > 0) {
        const int64_t span = int64_t(s.maximum) - s.minimum + 1;
        // For example, a 100-pixel track with page 10 over range 0..99 gives a thumb of 10 pixels;
        // it is never shorter than min_thumb.
        thumb = int32_t(std::max<int64_t>(min_thumb, int64_t(track) * s.page / span));
    }
    if (thumb >= track)
        return l; // no room to move: the bar shows no thumb
    l.thumb_length = thumb;
    const int64_t positions = int64_t(max_position(s)) - s.minimum;
    const int64_t offset = int64_t(std::clamp(s.position, s.minimum, max_position(s))) - s.minimum;
    // Rounds (track − thumb) × offset / positions to the nearest pixel by adding half the divisor.
    // positions is above zero here, because the range is active.
    l.thumb_start =
        l.track_start + int32_t(((track - thumb) * offset * 2 + positions) / (2 * positions));
    return l;
}

ScrollLayout with_thumb_at(ScrollLayout l, int32_t thumb_start) {
    if (l.has_thumb())
        l.thumb_start = std::clamp(thumb_start, l.track_start, l.track_end - l.thumb_length);
    return l;
}

int32_t position_for_thumb(const ScrollLayout& l, const ScrollState& s, int32_t thumb_start) {
    const int32_t room = l.track_end - l.track_start - l.thumb_length;
    if (!l.has_thumb() || room <= 0)
        return s.position;
    const int64_t offset = std::clamp(thumb_start - l.track_start, 0, room);
    const int64_t positions = int64_t(max_position(s)) - s.minimum;
    // Converts the pixel offset back to a position, rounded to the nearest one in the same way.
    return s.minimum + int32_t((offset * positions * 2 + room) / (2 * room));
}

} // namespace platform::controls
