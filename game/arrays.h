// Typed views of the runtime's arrays. A runtime array belongs to the
// variable that holds it: these views are that variable. They are plain
// pointers in memory, so they can be fields of the game's objects; create()
// makes the array with its bounds (each dimension from 0) and dispose()
// ends it.
#pragma once

#include "game/object_ref.h"
#include "game/runtime_entries.h"

namespace game {

// An integer array of one dimension, read and written directly.
class IntArray1 {
  public:
    void create(int32_t upper) {
        m_array = RuntimeArrayCreateAddIndex(RuntimeCreateArray(), 0, upper);
    }
    void dispose() {
        RuntimeDisposeIntArray(m_array);
        m_array = nullptr;
    }
    int32_t at(int32_t i) const { return RuntimeDirectReadIntArray(m_array, i); }
    void set(int32_t i, int32_t value) { RuntimeDirectWriteIntArray(m_array, i, value); }
    Array* array() const { return m_array; }

  private:
    Array* m_array;
};

// An integer array of two dimensions, indexed (x, y) by stepwise access.
class IntArray2 {
  public:
    void create(int32_t upper_x, int32_t upper_y) {
        Array* a = RuntimeArrayCreateAddIndex(RuntimeCreateArray(), 0, upper_x);
        m_array = RuntimeArrayCreateAddIndex(a, 0, upper_y);
    }
    void dispose() {
        RuntimeDisposeIntArray(m_array);
        m_array = nullptr;
    }
    int32_t at(int32_t x, int32_t y) const {
        return RuntimeReadIntArray(RuntimeArrayStartReadAccess(m_array, x), y);
    }
    void set(int32_t x, int32_t y, int32_t value) {
        RuntimeWriteIntArray(RuntimeArrayStartWriteAccess(m_array, x), y, value);
    }
    Array* array() const { return m_array; }

  private:
    Array* m_array;
};

// An integer array of three dimensions, indexed (x, y, z).
class IntArray3 {
  public:
    void create(int32_t upper_x, int32_t upper_y, int32_t upper_z) {
        Array* a = RuntimeArrayCreateAddIndex(RuntimeCreateArray(), 0, upper_x);
        a = RuntimeArrayCreateAddIndex(a, 0, upper_y);
        m_array = RuntimeArrayCreateAddIndex(a, 0, upper_z);
    }
    void dispose() {
        RuntimeDisposeIntArray(m_array);
        m_array = nullptr;
    }
    int32_t at(int32_t x, int32_t y, int32_t z) const {
        Array* a = RuntimeArrayStartReadAccess(m_array, x);
        return RuntimeReadIntArray(RuntimeArrayAddReadIndex(a, y), z);
    }
    void set(int32_t x, int32_t y, int32_t z, int32_t value) {
        Array* a = RuntimeArrayStartWriteAccess(m_array, x);
        RuntimeWriteIntArray(RuntimeArrayAddWriteIndex(a, y), z, value);
    }
    Array* array() const { return m_array; }

  private:
    Array* m_array;
};

// An object array of one dimension. Reads hand back an owned reference.
class ObjectArray1 {
  public:
    void create(int32_t upper) {
        m_array = RuntimeArrayCreateAddIndex(RuntimeCreateArray(), 0, upper);
    }
    void dispose() {
        RuntimeDisposeObjectArray(m_array);
        m_array = nullptr;
    }
    Ref at(int32_t i) const { return Ref::adopt(RuntimeDirectReadObjectArray(m_array, i)); }
    void set(int32_t i, Object* value) { RuntimeDirectWriteObjectArray(m_array, i, value); }
    Array* array() const { return m_array; }

  private:
    Array* m_array;
};

} // namespace game
