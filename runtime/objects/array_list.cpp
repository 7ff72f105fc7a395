// Append, insert and remove on one-dimensional arrays.
#include <climits>

#include "runtime/objects/array_internal.h"

namespace rt {
namespace {

// True when list operations may change `array`: live and one-dimensional.
bool check_list(Array* array) {
    if (!check_live(array))
        return false;
    reset_access(array);
    if (array->dimension_count == 1)
        return true;
    array_out_of_bounds();
    return false;
}

// Adds `value` after the last element: the upper bound grows by one and the
// stored part reaches it.
template <class E> void append(Array* array, typename E::Value value) {
    if (!check_list(array) || !check_reads_as(array, E::kind))
        return;
    int32_t& upper = array->upper_bounds[0];
    if (upper == INT32_MAX) {
        array_out_of_bounds();
        return;
    }
    if (!prepare_leaf(array->top, E::kind) || !claim_kind(array, E::kind))
        return;
    ++upper;
    array->top.set_count(int64_t(upper) + 1);
    replace_element<E>(array->top, upper, value);
}

// Puts `value` at `index` (0 .. upper bound), moving the later elements up.
template <class E> void insert(Array* array, int32_t index, typename E::Value value) {
    if (!check_list(array) || !check_reads_as(array, E::kind))
        return;
    int32_t& upper = array->upper_bounds[0];
    if (!check_index(index, upper))
        return;
    if (upper == INT32_MAX) {
        array_out_of_bounds();
        return;
    }
    if (!prepare_leaf(array->top, E::kind) || !claim_kind(array, E::kind))
        return;
    ++upper;
    ElementVector& top = array->top;
    if (index > top.count())
        top.set_count(index);
    E::retain(value);
    E::insert(top, index, value);
}

// Takes element `index` out, moving the later elements down, and releases
// it once it is no longer stored.
template <class E> void remove(Array* array, int32_t index) {
    if (!check_list(array))
        return;
    int32_t& upper = array->upper_bounds[0];
    if (!check_index(index, upper))
        return;
    if (array->kind != ElementKind::none && array->kind != E::kind) {
        array_assertion(kArrayFile, kLineElementKind);
        return;
    }
    ElementVector& top = array->top;
    --upper;
    if (index >= top.count())
        return;
    typename E::Value removed = E::load(top, index);
    top.remove(index);
    E::release(removed);
}

// Removing from a numeric array does the same for every numeric kind; only
// the width of an element differs.
void remove_number(Array* array, int32_t index) {
    if (is_live(array) && array->kind == ElementKind::number8)
        remove<DoubleElement>(array, index);
    else
        remove<IntElement>(array, index);
}

} // namespace
} // namespace rt

using namespace rt;

extern "C" {

void RuntimeIntArrayAppend(Array* array, int32_t value) {
    append<IntElement>(array, value);
}
void RuntimeSingleArrayAppend(Array* array, float value) {
    append<SingleElement>(array, value);
}
void RuntimeDoubleArrayAppend(Array* array, double value) {
    append<DoubleElement>(array, value);
}
void RuntimeStringArrayAppend(Array* array, String* value) {
    append<StringElement>(array, value);
}
void RuntimeObjectArrayAppend(Array* array, Object* value) {
    append<ObjectElement>(array, value);
}

void RuntimeIntArrayInsert(Array* array, int32_t index, int32_t value) {
    insert<IntElement>(array, index, value);
}
void RuntimeSingleArrayInsert(Array* array, int32_t index, float value) {
    insert<SingleElement>(array, index, value);
}
void RuntimeDoubleArrayInsert(Array* array, int32_t index, double value) {
    insert<DoubleElement>(array, index, value);
}
void RuntimeStringArrayInsert(Array* array, int32_t index, String* value) {
    insert<StringElement>(array, index, value);
}
void RuntimeObjectArrayInsert(Array* array, int32_t index, Object* value) {
    insert<ObjectElement>(array, index, value);
}

void RuntimeIntArrayRemove(Array* array, int32_t index) {
    remove_number(array, index);
}
void RuntimeStringArrayRemove(Array* array, int32_t index) {
    remove<StringElement>(array, index);
}
void RuntimeObjectArrayRemove(Array* array, int32_t index) {
    remove<ObjectElement>(array, index);
}

} // extern "C"
