// Creating, shaping and disposing of array records.
#include <algorithm>
#include <new>

#include "runtime/objects/allocator.h"
#include "runtime/objects/array_internal.h"
#include "runtime/objects/fault.h"

namespace rt {

bool is_live_array(const Array* array) {
    return is_live(array);
}

namespace {

// Frees the whole tree and the record. Releases Strings and objects by what
// the array holds, whichever dispose entry compiled code called.
void dispose_array(Array* array) {
    if (!array)
        return;
    if (!check_live(array))
        return;
    array->marker = 0;
    release_tree(array->top, 1, std::max(array->dimension_count, 1), array->kind);
    array->~Array();
    pool_free(array, sizeof(Array));
}

// Sets the upper bound of `dimension` (from 1) to `upper_bound` and cuts the
// vectors of that level down to it; growth stays lazy.
void redim_level(Array* array, int32_t dimension, int32_t upper_bound) {
    if (!check_live(array))
        return;
    reset_access(array);
    if (dimension < 1 || dimension > array->dimension_count || upper_bound < -1) {
        array_out_of_bounds();
        return;
    }
    array->upper_bounds[dimension - 1] = upper_bound;
    truncate_level(array->top, 1, dimension, int64_t(upper_bound) + 1, array->dimension_count,
                   array->kind);
}

} // namespace
} // namespace rt

using namespace rt;

extern "C" {

Array* RuntimeCreateArray() {
    void* block = pool_alloc(sizeof(Array));
    if (!block)
        runtime_out_of_memory();
    Array* array = new (block) Array();
    array->dimension_count = 0;
    std::fill(std::begin(array->upper_bounds), std::end(array->upper_bounds), -1);
    reset_access(array);
    array->marker = kArrayMarker;
    array->kind = ElementKind::none;
    return array;
}

// Adds a dimension of upper - lower + 1 elements. A dimension cannot be added
// beyond the twentieth or once something was stored, since the vectors
// already made would then be read as the wrong level.
Array* RuntimeArrayCreateAddIndex(Array* array, int32_t lower, int32_t upper) {
    if (!check_live(array, kLineAddIndexNil))
        return array;
    if (array->dimension_count >= kMaxArrayDimensions || array->top.count() > 0) {
        array_assertion(kCommonRuntimeFile, kLineAddIndexRefused);
        return array;
    }
    int64_t bound = int64_t(upper) - int64_t(lower);
    bound = std::clamp<int64_t>(bound, -1, INT32_MAX);
    array->upper_bounds[array->dimension_count++] = int32_t(bound);
    return array;
}

void RuntimeDisposeIntArray(Array* array) {
    dispose_array(array);
}
void RuntimeDisposeSingleArray(Array* array) {
    dispose_array(array);
}
void RuntimeDisposeDoubleArray(Array* array) {
    dispose_array(array);
}
void RuntimeDisposeStringArray(Array* array) {
    dispose_array(array);
}
void RuntimeDisposeObjectArray(Array* array) {
    dispose_array(array);
}

int32_t RuntimeUBound(Array* array) {
    if (!check_live(array))
        return -1;
    return array->upper_bounds[0];
}

void RuntimeRedimIntArrayLevel(Array* array, int32_t dimension, int32_t upper_bound) {
    redim_level(array, dimension, upper_bound);
}

void RuntimeRedimStringArrayLevel(Array* array, int32_t dimension, int32_t upper_bound) {
    redim_level(array, dimension, upper_bound);
}

void RuntimeRedimObjectArrayLevel(Array* array, int32_t dimension, int32_t upper_bound) {
    redim_level(array, dimension, upper_bound);
}

} // extern "C"
