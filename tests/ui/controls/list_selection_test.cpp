// The selection of a list as ranges: adding joins neighbours, removing
// shortens or splits, a shorter list drops what lies beyond it.
#include "runtime/ui/list_selection.h"

#include <gtest/gtest.h>

using rt::ui::ListSelection;
using rt::ui::RowRange;

namespace {

enum Op { kAdd, kRemove, kOnly, kLimit };

struct Step {
    Op op;
    int32_t row;
    std::vector<RowRange> ranges;
};

TEST(ListSelection, RangesAfterEachStep) {
    const Step kSteps[] = {
        {kAdd, 5, {{5, 1}}},
        {kAdd, 7, {{5, 1}, {7, 1}}},
        {kAdd, 6, {{5, 3}}}, // joins both neighbours
        {kAdd, 6, {{5, 3}}}, // already in
        {kAdd, 4, {{4, 4}}}, // joins the range after it
        {kAdd, 8, {{4, 5}}}, // and before it
        {kAdd, 0, {{0, 1}, {4, 5}}},
        {kRemove, 6, {{0, 1}, {4, 2}, {7, 2}}}, // splits
        {kRemove, 4, {{0, 1}, {5, 1}, {7, 2}}}, // shortens at the start
        {kRemove, 8, {{0, 1}, {5, 1}, {7, 1}}}, // at the end
        {kRemove, 0, {{5, 1}, {7, 1}}},         // removes a range of one
        {kRemove, 3, {{5, 1}, {7, 1}}},         // not selected
        {kLimit, 7, {{5, 1}}},
        {kAdd, 6, {{5, 2}}},
        {kLimit, 6, {{5, 1}}}, // cuts the last range
        {kOnly, 2, {{2, 1}}},
    };
    ListSelection s;
    int i = 0;
    for (const Step& step : kSteps) {
        switch (step.op) {
        case kAdd:
            s.add(step.row);
            break;
        case kRemove:
            s.remove(step.row);
            break;
        case kOnly:
            s.select_only(step.row);
            break;
        case kLimit:
            s.limit(step.row);
            break;
        }
        EXPECT_EQ(s.ranges(), step.ranges) << "step " << i;
        EXPECT_EQ(s.lowest(), step.ranges.empty() ? -1 : step.ranges.front().start);
        ++i;
    }
    EXPECT_TRUE(s.contains(2));
    EXPECT_FALSE(s.contains(3));
    s.clear();
    EXPECT_EQ(s.lowest(), -1);
}

} // namespace
