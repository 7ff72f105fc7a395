// Sorting one-dimensional arrays in place, ascending.
//
// The order of equal elements is part of what programs have always seen, so
// the algorithm is fixed: an iterative quicksort whose ranges of more than
// five elements are partitioned around their middle element, and whose
// short ranges are finished by selection sort. It is not stable.
#include <utility>
#include <vector>

#include "runtime/objects/array_internal.h"

namespace rt {
namespace {

constexpr int32_t kShortRange = 5;

// Numbers: everything at most the pivot goes to its left.
template <class T> struct NumberOrder {
    static bool goes_left(T x, T pivot) { return x <= pivot; }
    static bool greater(T x, T y) { return x > y; }
};

// Strings compare by the locale, ignoring case; only what is strictly less
// than the pivot goes to its left.
struct StringOrder {
    static bool goes_left(String* x, String* pivot) { return StringStrCompare(x, pivot, 1) < 0; }
    static bool greater(String* x, String* y) { return StringStrCompare(x, y, 1) > 0; }
};

// Sorts items[lo .. hi] by moving the largest remaining element to the end
// of the range, again and again; of equal largest elements the first goes.
template <class T, class Order> void selection_sort(T* items, int32_t lo, int32_t hi) {
    for (int32_t end = hi; end > lo; --end) {
        int32_t largest = lo;
        for (int32_t i = lo + 1; i <= end; ++i) {
            if (Order::greater(items[i], items[largest]))
                largest = i;
        }
        std::swap(items[largest], items[end]);
    }
}

// Puts the middle element of items[lo .. hi] in its final place and returns
// that place: the pivot is swapped to the front, every element that goes
// left of it is gathered behind the front, and the pivot is swapped to the
// end of that run.
template <class T, class Order> int32_t partition(T* items, int32_t lo, int32_t hi) {
    std::swap(items[lo], items[lo + (hi - lo) / 2]);
    int32_t last = lo;
    for (int32_t i = lo + 1; i <= hi; ++i) {
        if (Order::goes_left(items[i], items[lo]))
            std::swap(items[++last], items[i]);
    }
    std::swap(items[lo], items[last]);
    return last;
}

// Sorts items[0 .. count - 1]: the left part of each partition is worked on
// at once while the right part waits on a stack that grows as needed.
template <class T, class Order> void quicksort(T* items, int32_t count) {
    std::vector<std::pair<int32_t, int32_t>> waiting;
    waiting.emplace_back(0, count - 1);
    while (!waiting.empty()) {
        auto [lo, hi] = waiting.back();
        waiting.pop_back();
        while (hi - lo + 1 > kShortRange) {
            int32_t place = partition<T, Order>(items, lo, hi);
            if (place + 1 < hi)
                waiting.emplace_back(place + 1, hi);
            hi = place - 1;
        }
        if (lo < hi)
            selection_sort<T, Order>(items, lo, hi);
    }
}

// Sorts the whole of a one-dimensional array: the stored part is first
// extended to the upper bound, so unwritten elements sort as 0 / nil.
template <class E, class T, class Order> void sort_array(Array* array) {
    if (!check_live(array))
        return;
    reset_access(array);
    if (array->dimension_count != 1) {
        array_out_of_bounds();
        return;
    }
    int64_t count = int64_t(array->upper_bounds[0]) + 1;
    ElementVector& top = array->top;
    if (count == 0 || !check_reads_as(array, E::kind) || !prepare_leaf(top, E::kind))
        return;
    claim_kind(array, E::kind);
    top.set_count(count);
    quicksort<T, Order>(reinterpret_cast<T*>(top.data()), top.count());
}

} // namespace
} // namespace rt

using namespace rt;

extern "C" {

void RuntimeIntArraySort(Array* array) {
    sort_array<IntElement, int32_t, NumberOrder<int32_t>>(array);
}
void RuntimeSingleArraySort(Array* array) {
    sort_array<SingleElement, float, NumberOrder<float>>(array);
}
void RuntimeDoubleArraySort(Array* array) {
    sort_array<DoubleElement, double, NumberOrder<double>>(array);
}
void RuntimeStringArraySort(Array* array) {
    sort_array<StringElement, String*, StringOrder>(array);
}

} // extern "C"
