// Stepwise access: compiled code reaches an element of a many-dimensional
// array with a start call (first index), one add-index call per middle index
// and a read or write call (last index). The access state lives in the
// record between those calls.
//
// A missing vector on the way makes a read give 0 / nil without checking
// the remaining indices, as compiled code has always seen it. The number of
// indices is checked against the dimensions, so an element is never taken
// for a vector or the other way round.
#include "runtime/objects/array_internal.h"

namespace rt {
namespace {

// Reports why a start did not fit: a nil or disposed array, fewer than two
// dimensions, or an index outside dimension 1.
[[gnu::noinline, gnu::cold]] void report_start_misfit(const Array* array, int32_t index) {
    if (!check_live(array))
        return;
    if (array->dimension_count < 2)
        array_out_of_bounds();
    else
        check_index(index, array->upper_bounds[0]);
}

// Begins an access at dimension 1. For a write the vector below `index` is
// made when missing.
[[gnu::always_inline]] inline Array* start_access(Array* array, int32_t index, bool for_write) {
    if (!is_live(array) || array->dimension_count < 2 || index < 0 ||
        index > array->upper_bounds[0]) [[unlikely]] {
        if (is_live(array))
            reset_access(array);
        report_start_misfit(array, index);
        return array;
    }
    ElementVector& top = array->top;
    if (for_write)
        array->access_vector = ensure_child(top, index);
    else
        array->access_vector = index < top.count() ? child_at(top, index) : nullptr;
    array->access_level = 1;
    return array;
}

// Reports why an added index did not fit and ends the access.
[[gnu::noinline, gnu::cold]] void report_add_misfit(Array* array, int32_t index) {
    if (!check_live(array))
        return;
    int32_t level = array->access_level;
    reset_access(array);
    if (level < 1 || level + 1 >= array->dimension_count)
        array_out_of_bounds();
    else
        check_index(index, array->upper_bounds[level]);
}

// Descends one dimension. A read that has already met a missing vector
// stays without one and does not check `index`.
[[gnu::always_inline]] inline Array* add_index(Array* array, int32_t index, bool for_write) {
    int32_t level = is_live(array) ? array->access_level : 0;
    if (level < 1 || level + 1 >= array->dimension_count) [[unlikely]] {
        report_add_misfit(array, index);
        return array;
    }
    ElementVector* vector = array->access_vector;
    if (vector) {
        if (index < 0 || index > array->upper_bounds[level]) [[unlikely]] {
            report_add_misfit(array, index);
            return array;
        }
        if (for_write)
            vector = ensure_child(*vector, index);
        else
            vector = index < vector->count() ? child_at(*vector, index) : nullptr;
    }
    array->access_vector = vector;
    array->access_level = level + 1;
    return array;
}

// Ends the access and gives the vector of the last dimension it reached
// (nullptr when a vector on the way was missing). `complete` says whether
// the access may end here: it had all indices but the last. Reports when
// the array is not live or the access is incomplete.
[[gnu::always_inline]] inline ElementVector* finish_access(Array* array, bool& complete) {
    if (!is_live(array)) [[unlikely]] {
        check_live(array);
        complete = false;
        return nullptr;
    }
    int32_t level = array->access_level;
    ElementVector* vector = array->access_vector;
    reset_access(array);
    complete = level >= 1 && level + 1 == array->dimension_count;
    if (!complete) [[unlikely]]
        array_out_of_bounds();
    return vector;
}

// True when `index` fits the last dimension and `kind` the array; reports
// otherwise.
[[gnu::always_inline]] inline bool last_index_fits(const Array* array, int32_t index,
                                                   ElementKind kind) {
    int32_t upper = array->upper_bounds[array->dimension_count - 1];
    if (index >= 0 && index <= upper && (array->kind == kind || array->kind == ElementKind::none))
        [[likely]]
        return true;
    if (check_index(index, upper))
        check_reads_as(array, kind);
    return false;
}

template <class E> typename E::Value stepwise_read(Array* array, int32_t index) {
    bool complete = false;
    ElementVector* vector = finish_access(array, complete);
    if (!complete || !vector || !last_index_fits(array, index, E::kind))
        return typename E::Value{};
    return take_element<E>(*vector, index);
}

template <class E> void stepwise_write(Array* array, int32_t index, typename E::Value value) {
    bool complete = false;
    ElementVector* vector = finish_access(array, complete);
    if (!complete || !vector || !last_index_fits(array, index, E::kind))
        return;
    if (index >= vector->count()) {
        if (!prepare_leaf(*vector, E::kind))
            return;
        vector->set_count(int64_t(index) + 1);
    }
    array->kind = E::kind;
    replace_element<E>(*vector, index, value);
}

} // namespace
} // namespace rt

using namespace rt;

extern "C" {

Array* RuntimeArrayStartReadAccess(Array* array, int32_t index) {
    return start_access(array, index, false);
}
Array* RuntimeArrayStartWriteAccess(Array* array, int32_t index) {
    return start_access(array, index, true);
}
Array* RuntimeArrayAddReadIndex(Array* array, int32_t index) {
    return add_index(array, index, false);
}
Array* RuntimeArrayAddWriteIndex(Array* array, int32_t index) {
    return add_index(array, index, true);
}

int32_t RuntimeReadIntArray(Array* array, int32_t index) {
    return stepwise_read<IntElement>(array, index);
}
float RuntimeReadSingleArray(Array* array, int32_t index) {
    return stepwise_read<SingleElement>(array, index);
}
double RuntimeReadDoubleArray(Array* array, int32_t index) {
    return stepwise_read<DoubleElement>(array, index);
}
String* RuntimeReadStringArray(Array* array, int32_t index) {
    return stepwise_read<StringElement>(array, index);
}
Object* RuntimeReadObjectArray(Array* array, int32_t index) {
    return stepwise_read<ObjectElement>(array, index);
}

void RuntimeWriteIntArray(Array* array, int32_t index, int32_t value) {
    stepwise_write<IntElement>(array, index, value);
}
void RuntimeWriteSingleArray(Array* array, int32_t index, float value) {
    stepwise_write<SingleElement>(array, index, value);
}
void RuntimeWriteDoubleArray(Array* array, int32_t index, double value) {
    stepwise_write<DoubleElement>(array, index, value);
}
void RuntimeWriteStringArray(Array* array, int32_t index, String* value) {
    stepwise_write<StringElement>(array, index, value);
}
void RuntimeWriteObjectArray(Array* array, int32_t index, Object* value) {
    stepwise_write<ObjectElement>(array, index, value);
}

} // extern "C"
