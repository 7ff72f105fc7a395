// Owning references to runtime objects and object fields of the game's own
// objects.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// Holds one reference to an object and drops it when it goes.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref& other) : m_object(RuntimeLockObject(other.m_object)) {}
    Ref(Ref&& other) : m_object(other.m_object) { other.m_object = nullptr; }
    ~Ref() { RuntimeUnlockObject(m_object); }
    Ref& operator=(Ref other) {
        Object* old = m_object;
        m_object = other.m_object;
        other.m_object = old;
        return *this;
    }

    // Takes over the reference a runtime entry returned.
    static Ref adopt(Object* object) {
        Ref out;
        out.m_object = object;
        return out;
    }
    // Adds a reference of its own to a borrowed object.
    static Ref share(Object* object) { return adopt(RuntimeLockObject(object)); }

    Object* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

  private:
    Object* m_object = nullptr;
};

// An object field of one of the game's objects: holds one reference to its
// value. A fresh (zero-filled) field holds nil.
class ObjectField {
  public:
    Object* get() const { return m_object; }
    void set(Object* value) {
        RuntimeLockObject(value);
        Object* old = m_object;
        m_object = value;
        RuntimeUnlockObject(old);
    }
    void clear() { set(nullptr); }

  private:
    Object* m_object;
};

} // namespace game
