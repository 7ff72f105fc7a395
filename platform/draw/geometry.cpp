/*
 * Rectangle intersection and bounding boxes, plus a Region that stores a pixel set as a list of
 * rectangles. Every Region mutator keeps two rules: no piece is empty, and no two pieces overlap.
 * unite keeps them by subtracting the new rectangle from the existing pieces before appending it.
 * subtract splits pieces, and intersect only clips them. Pieces are never merged, so the count can
 * grow with each operation.
 */
#include "platform/draw/geometry.h"

#include <algorithm>

namespace platform {

// A disjoint pair gives crossed edges, which collapse to the default empty Rect. For example,
// {0,0,10,10} and {20,0,30,10} give left 20 and right 10, so the result is {}.
Rect Rect::intersected(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    if (r.is_empty())
        return {};
    return r;
}

// Because empty sides are skipped, a default Rect works as a starting accumulator, as bounds()
// relies on.
Rect Rect::united(const Rect& o) const {
    if (is_empty())
        return o;
    if (o.is_empty())
        return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

Region::Region(const Rect& r) {
    if (!r.is_empty())
        m_rects.push_back(r);
}

// An empty region returns {0,0,0,0}, because united ignores the empty starting value.
Rect Region::bounds() const {
    Rect b;
    for (const Rect& r : m_rects)
        b = b.united(r);
    return b;
}

bool Region::contains(Point p) const {
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [p](const Rect& r) { return r.contains(p); });
}

// Splits every rectangle around `cut` so that none overlaps it; the pieces
// above and below take the full width, the side pieces only the cut's rows.
void Region::subtract(const Rect& cut) {
    // Example: r {0,0,10,10} with cut {3,3,6,6} gives {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and
    // {6,3,10,6}. Each piece has a positive size because r did, so no empty piece is added.
    if (cut.is_empty())
        return;
    std::vector<Rect> out;
    out.reserve(m_rects.size() + 4);
    for (const Rect& r : m_rects) {
        Rect i = r.intersected(cut);
        if (i.is_empty()) {
            out.push_back(r);
            continue;
        }
        if (r.top < i.top)
            out.push_back({r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom)
            out.push_back({r.left, i.bottom, r.right, r.bottom});
        if (r.left < i.left)
            out.push_back({r.left, i.top, i.left, i.bottom});
        if (i.right < r.right)
            out.push_back({i.right, i.top, r.right, i.bottom});
    }
    m_rects.swap(out);
}

void Region::unite(const Rect& r) {
    if (r.is_empty())
        return;
    // Only containment in a single existing piece short-cuts. A rectangle that spans two pieces
    // still goes through subtract and push, which gives the same pixel set.
    for (const Rect& have : m_rects) {
        if (have.intersected(r) == r)
            return; // already inside
    }
    // Removing r from the existing pieces first is what keeps the pieces from overlapping once r
    // is appended.
    subtract(r);
    m_rects.push_back(r);
}

void Region::unite(const Region& other) {
    for (const Rect& r : other.m_rects)
        unite(r);
}

void Region::intersect(const Rect& clip) {
    std::vector<Rect> out;
    for (const Rect& r : m_rects) {
        Rect i = r.intersected(clip);
        if (!i.is_empty())
            out.push_back(i);
    }
    m_rects.swap(out);
}

// Pairwise intersections of two disjoint sets are themselves disjoint, but the piece count can
// reach the product of both counts.
void Region::intersect(const Region& other) {
    std::vector<Rect> out;
    for (const Rect& a : m_rects) {
        for (const Rect& b : other.m_rects) {
            Rect i = a.intersected(b);
            if (!i.is_empty())
                out.push_back(i);
        }
    }
    m_rects.swap(out);
}

void Region::translate(int32_t dx, int32_t dy) {
    for (Rect& r : m_rects)
        r = r.translated(dx, dy);
}

} // namespace platform
