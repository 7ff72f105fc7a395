/*
 * Edits the selection as ranges in m_ranges, sorted by start, with no two ranges overlapping or
 * adjacent. contains scans the ranges in turn. add inserts a row and merges it with its
 * neighbours, remove trims or splits the one range holding a row, and limit cuts the ranges to a
 * row count.
 */
#include "runtime/ui/list_selection.h"

#include <algorithm>

namespace rt::ui {

bool ListSelection::contains(int32_t row) const {
    for (const RowRange& r : m_ranges) {
        if (row >= r.start && row < r.start + r.count)
            return true;
    }
    return false;
}

// The row goes in as a range of one, then ranges that touch it are joined.
void ListSelection::add(int32_t row) {
    if (contains(row))
        return;
    // The row goes before the first range that starts after it. With {2,2} and {5,1}, row 4 first
    // joins {5,1} into {4,2}, then joins {2,2}, giving {2,4}.
    auto at = std::find_if(m_ranges.begin(), m_ranges.end(),
                           [row](const RowRange& r) { return r.start > row; });
    at = m_ranges.insert(at, {row, 1});
    size_t i = size_t(at - m_ranges.begin());
    if (i + 1 < m_ranges.size() && m_ranges[i + 1].start == row + 1) {
        m_ranges[i].count += m_ranges[i + 1].count;
        m_ranges.erase(m_ranges.begin() + std::ptrdiff_t(i) + 1);
    }
    if (i > 0 && m_ranges[i - 1].start + m_ranges[i - 1].count == row) {
        m_ranges[i - 1].count += m_ranges[i].count;
        m_ranges.erase(m_ranges.begin() + std::ptrdiff_t(i));
    }
}

void ListSelection::remove(int32_t row) {
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        RowRange r = m_ranges[i];
        if (row < r.start || row >= r.start + r.count)
            continue;
        // Splits around row: removing 3 from {2,4} leaves {2,1} and {4,2}. Empty halves are not
        // inserted, and after goes in first so before lands ahead of it.
        RowRange before = {r.start, row - r.start};
        RowRange after = {row + 1, r.start + r.count - row - 1};
        m_ranges.erase(m_ranges.begin() + std::ptrdiff_t(i));
        if (after.count > 0)
            m_ranges.insert(m_ranges.begin() + std::ptrdiff_t(i), after);
        if (before.count > 0)
            m_ranges.insert(m_ranges.begin() + std::ptrdiff_t(i), before);
        return;
    }
}

void ListSelection::limit(int32_t count) {
    // Because the ranges ascend, only the last one left can reach past count; with count 5, {3,4}
    // becomes {3,2}.
    std::erase_if(m_ranges, [count](const RowRange& r) { return r.start >= count; });
    if (!m_ranges.empty() && m_ranges.back().start + m_ranges.back().count > count)
        m_ranges.back().count = count - m_ranges.back().start;
}

} // namespace rt::ui
