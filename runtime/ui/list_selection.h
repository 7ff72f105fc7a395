// The selection of a list as ordered, disjoint ranges of rows: adding a row
// joins it to its neighbours, removing one shortens or splits its range.
#pragma once

#include <cstdint>
#include <vector>

namespace rt::ui {

struct RowRange {
    int32_t start = 0;
    int32_t count = 0;
    bool operator==(const RowRange&) const = default;
};

class ListSelection {
  public:
    bool empty() const { return m_ranges.empty(); }
    // The lowest selected row, -1 when none is.
    int32_t lowest() const { return m_ranges.empty() ? -1 : m_ranges.front().start; }
    bool contains(int32_t row) const;
    const std::vector<RowRange>& ranges() const { return m_ranges; }

    void clear() { m_ranges.clear(); }
    void select_only(int32_t row) { m_ranges = {{row, 1}}; }
    void add(int32_t row);
    void remove(int32_t row);
    // Drops the rows at and beyond `count` (the list got shorter).
    void limit(int32_t count);

  private:
    std::vector<RowRange> m_ranges; // ascending, never touching
};

} // namespace rt::ui
