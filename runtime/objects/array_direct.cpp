// Direct access: one index into a one-dimensional array.
#include <algorithm>

#include "runtime/objects/array_internal.h"

namespace rt {
namespace {

// True when `array` is a live one-dimensional array, `index` lies within
// its bound and the array holds elements of `kind` or nothing yet. The test
// alone, for the fast path.
inline bool direct_access_fits(const Array* array, int32_t index, ElementKind kind) {
    return is_live(array) && array->dimension_count == 1 && index >= 0 &&
           index <= array->upper_bounds[0] &&
           (array->kind == kind || array->kind == ElementKind::none);
}

// Reports why direct_access_fits() failed.
[[gnu::noinline, gnu::cold]] void report_direct_misfit(const Array* array, int32_t index,
                                                       ElementKind kind) {
    if (!check_live(array))
        return;
    if (array->dimension_count != 1) {
        array_out_of_bounds();
        return;
    }
    if (check_index(index, array->upper_bounds[0]))
        check_reads_as(array, kind);
}

// Element `index`, 0 / nil beyond the stored part.
template <class E> typename E::Value direct_read(Array* array, int32_t index) {
    if (!direct_access_fits(array, index, E::kind)) [[unlikely]] {
        report_direct_misfit(array, index, E::kind);
        return typename E::Value{};
    }
    return take_element<E>(array->top, index);
}

// Makes the stored part of `array` reach `index`: it grows by up to 16
// elements at once, never past the upper bound. False when the storage
// cannot take elements of `kind`.
[[gnu::noinline]] bool grow_for_direct_write(Array* array, int32_t index, ElementKind kind) {
    ElementVector& top = array->top;
    if (!prepare_leaf(top, kind))
        return false;
    top.set_count(std::min<int64_t>(int64_t(index) + 16, int64_t(array->upper_bounds[0]) + 1));
    return true;
}

// Stores `value` at `index`.
template <class E> void direct_write(Array* array, int32_t index, typename E::Value value) {
    if (!direct_access_fits(array, index, E::kind)) [[unlikely]] {
        report_direct_misfit(array, index, E::kind);
        return;
    }
    if (index >= array->top.count() && !grow_for_direct_write(array, index, E::kind))
        return;
    array->kind = E::kind;
    replace_element<E>(array->top, index, value);
}

} // namespace
} // namespace rt

using namespace rt;

extern "C" {

int32_t RuntimeDirectReadIntArray(Array* array, int32_t index) {
    return direct_read<IntElement>(array, index);
}
float RuntimeDirectReadSingleArray(Array* array, int32_t index) {
    return direct_read<SingleElement>(array, index);
}
double RuntimeDirectReadDoubleArray(Array* array, int32_t index) {
    return direct_read<DoubleElement>(array, index);
}
String* RuntimeDirectReadStringArray(Array* array, int32_t index) {
    return direct_read<StringElement>(array, index);
}
Object* RuntimeDirectReadObjectArray(Array* array, int32_t index) {
    return direct_read<ObjectElement>(array, index);
}

void RuntimeDirectWriteIntArray(Array* array, int32_t index, int32_t value) {
    direct_write<IntElement>(array, index, value);
}
void RuntimeDirectWriteSingleArray(Array* array, int32_t index, float value) {
    direct_write<SingleElement>(array, index, value);
}
void RuntimeDirectWriteDoubleArray(Array* array, int32_t index, double value) {
    direct_write<DoubleElement>(array, index, value);
}
void RuntimeDirectWriteStringArray(Array* array, int32_t index, String* value) {
    direct_write<StringElement>(array, index, value);
}
void RuntimeDirectWriteObjectArray(Array* array, int32_t index, Object* value) {
    direct_write<ObjectElement>(array, index, value);
}

} // extern "C"
