#include <new>

#include "runtime/objects/allocator.h"
#include "runtime/objects/array_internal.h"
#include "runtime/objects/fault.h"

namespace rt {
namespace {

ElementVector* new_vector() {
    void* block = pool_alloc(sizeof(ElementVector));
    if (!block)
        runtime_out_of_memory();
    return new (block) ElementVector();
}

void free_vector(ElementVector* vector) {
    vector->~ElementVector();
    pool_free(vector, sizeof(ElementVector));
}

// Drops the references held by elements `from` .. count - 1 of a leaf
// vector; the slots are cleared first, so a destructor that runs meanwhile
// never finds a released value still stored.
void release_leaf_elements(ElementVector& vector, int32_t from, ElementKind kind) {
    if (kind != ElementKind::string && kind != ElementKind::object)
        return;
    for (int32_t i = from; i < vector.count(); ++i) {
        uint32_t word = vector.read4(i);
        if (!word)
            continue;
        vector.write4(i, 0);
        if (kind == ElementKind::string)
            RuntimeUnlockString(reinterpret_cast<String*>(uintptr_t(word)));
        else
            RuntimeUnlockObject(reinterpret_cast<Object*>(uintptr_t(word)));
    }
}

// Frees the sub-trees held by elements `from` .. count - 1 of a vector above
// the last dimension.
void release_children(ElementVector& vector, int32_t from, int32_t depth, int32_t dimensions,
                      ElementKind kind) {
    for (int32_t i = from; i < vector.count(); ++i) {
        ElementVector* child = child_at(vector, i);
        if (!child)
            continue;
        vector.write4(i, 0);
        release_tree(*child, depth + 1, dimensions, kind);
        free_vector(child);
    }
}

// Frees what the elements `from` .. count - 1 of `vector` hold, whichever
// level it is at.
void release_from(ElementVector& vector, int32_t from, int32_t depth, int32_t dimensions,
                  ElementKind kind) {
    if (depth < dimensions)
        release_children(vector, from, depth, dimensions, kind);
    else
        release_leaf_elements(vector, from, kind);
}

} // namespace

ElementVector* ensure_child(ElementVector& vector, int32_t index) {
    if (index >= vector.count())
        vector.set_count(int64_t(index) + 1);
    ElementVector* child = child_at(vector, index);
    if (!child) {
        child = new_vector();
        vector.write4(index, uint32_t(uintptr_t(child)));
    }
    return child;
}

void release_tree(ElementVector& vector, int32_t depth, int32_t dimensions, ElementKind kind) {
    release_from(vector, 0, depth, dimensions, kind);
    vector.release_storage();
}

void truncate_level(ElementVector& vector, int32_t depth, int32_t target, int64_t count,
                    int32_t dimensions, ElementKind kind) {
    if (depth < target) {
        for (int32_t i = 0; i < vector.count(); ++i) {
            if (ElementVector* child = child_at(vector, i))
                truncate_level(*child, depth + 1, target, count, dimensions, kind);
        }
        return;
    }
    if (vector.count() <= count)
        return;
    release_from(vector, int32_t(count), depth, dimensions, kind);
    vector.set_count(count);
}

bool prepare_leaf(ElementVector& vector, ElementKind kind) {
    int32_t size = kind == ElementKind::number8 ? 8 : 4;
    if (vector.set_element_size(size))
        return true;
    array_assertion(kArrayFile, kLineElementKind);
    return false;
}

} // namespace rt
