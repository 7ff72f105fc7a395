// Arrays of integers, singles, doubles, Strings and objects with up to 20
// dimensions. An array belongs to the variable that holds it: compiled code
// creates it, adds its dimensions and disposes of it; it has no reference
// count.
#pragma once

#include <cstdint>

#include "runtime/objects/array_vector.h"

namespace rt {

struct Object;
struct String;

constexpr int32_t kMaxArrayDimensions = 20;

// What the elements at the last dimension are. An array takes the kind of
// the first element stored in it; entries of another kind are refused, so a
// number is never taken for a reference or the other way round.
enum class ElementKind : uint8_t { none, number4, number8, string, object };

// The array record. Dimension 1 lives in `top`; with more dimensions each
// vector above the last one holds references to the vectors one level down,
// made only when something is written below them. Missing vectors and
// elements read as 0 / nil.
struct Array {
    ElementVector top;
    int32_t dimension_count;
    // Upper bound of each dimension; -1 means empty.
    int32_t upper_bounds[kMaxArrayDimensions];
    // State of a stepwise access: the dimension reached and its vector.
    int32_t access_level;
    ElementVector* access_vector;
    uint32_t marker;
    ElementKind kind;
};

// True when `array` is a live array record (not nil, not disposed).
bool is_live_array(const Array* array);

} // namespace rt

// Runtime entries of the array family (bound by name; C calling convention).
// String and object elements returned carry a new reference for the caller;
// values passed in are borrowed.
extern "C" {
rt::Array* RuntimeCreateArray();
rt::Array* RuntimeArrayCreateAddIndex(rt::Array* array, int32_t lower, int32_t upper);
void RuntimeDisposeIntArray(rt::Array* array);
void RuntimeDisposeSingleArray(rt::Array* array);
void RuntimeDisposeDoubleArray(rt::Array* array);
void RuntimeDisposeStringArray(rt::Array* array);
void RuntimeDisposeObjectArray(rt::Array* array);
int32_t RuntimeUBound(rt::Array* array);

int32_t RuntimeDirectReadIntArray(rt::Array* array, int32_t index);
float RuntimeDirectReadSingleArray(rt::Array* array, int32_t index);
double RuntimeDirectReadDoubleArray(rt::Array* array, int32_t index);
rt::String* RuntimeDirectReadStringArray(rt::Array* array, int32_t index);
rt::Object* RuntimeDirectReadObjectArray(rt::Array* array, int32_t index);
void RuntimeDirectWriteIntArray(rt::Array* array, int32_t index, int32_t value);
void RuntimeDirectWriteSingleArray(rt::Array* array, int32_t index, float value);
void RuntimeDirectWriteDoubleArray(rt::Array* array, int32_t index, double value);
void RuntimeDirectWriteStringArray(rt::Array* array, int32_t index, rt::String* value);
void RuntimeDirectWriteObjectArray(rt::Array* array, int32_t index, rt::Object* value);

rt::Array* RuntimeArrayStartReadAccess(rt::Array* array, int32_t index);
rt::Array* RuntimeArrayAddReadIndex(rt::Array* array, int32_t index);
rt::Array* RuntimeArrayStartWriteAccess(rt::Array* array, int32_t index);
rt::Array* RuntimeArrayAddWriteIndex(rt::Array* array, int32_t index);
int32_t RuntimeReadIntArray(rt::Array* array, int32_t index);
float RuntimeReadSingleArray(rt::Array* array, int32_t index);
double RuntimeReadDoubleArray(rt::Array* array, int32_t index);
rt::String* RuntimeReadStringArray(rt::Array* array, int32_t index);
rt::Object* RuntimeReadObjectArray(rt::Array* array, int32_t index);
void RuntimeWriteIntArray(rt::Array* array, int32_t index, int32_t value);
void RuntimeWriteSingleArray(rt::Array* array, int32_t index, float value);
void RuntimeWriteDoubleArray(rt::Array* array, int32_t index, double value);
void RuntimeWriteStringArray(rt::Array* array, int32_t index, rt::String* value);
void RuntimeWriteObjectArray(rt::Array* array, int32_t index, rt::Object* value);

void RuntimeIntArrayAppend(rt::Array* array, int32_t value);
void RuntimeSingleArrayAppend(rt::Array* array, float value);
void RuntimeDoubleArrayAppend(rt::Array* array, double value);
void RuntimeStringArrayAppend(rt::Array* array, rt::String* value);
void RuntimeObjectArrayAppend(rt::Array* array, rt::Object* value);
void RuntimeIntArrayInsert(rt::Array* array, int32_t index, int32_t value);
void RuntimeSingleArrayInsert(rt::Array* array, int32_t index, float value);
void RuntimeDoubleArrayInsert(rt::Array* array, int32_t index, double value);
void RuntimeStringArrayInsert(rt::Array* array, int32_t index, rt::String* value);
void RuntimeObjectArrayInsert(rt::Array* array, int32_t index, rt::Object* value);
void RuntimeIntArrayRemove(rt::Array* array, int32_t index);
void RuntimeStringArrayRemove(rt::Array* array, int32_t index);
void RuntimeObjectArrayRemove(rt::Array* array, int32_t index);

void RuntimeIntArraySort(rt::Array* array);
void RuntimeSingleArraySort(rt::Array* array);
void RuntimeDoubleArraySort(rt::Array* array);
void RuntimeStringArraySort(rt::Array* array);

void RuntimeRedimIntArrayLevel(rt::Array* array, int32_t dimension, int32_t upper_bound);
void RuntimeRedimStringArrayLevel(rt::Array* array, int32_t dimension, int32_t upper_bound);
void RuntimeRedimObjectArrayLevel(rt::Array* array, int32_t dimension, int32_t upper_bound);
}
