// A table of objects addressed by 32-bit handles. A handle carries a slot
// index and the slot's generation, so a handle of a destroyed object never
// finds the object that later reuses its slot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::base {

template <typename T> class HandleTable {
  public:
    // Stores the object and returns its handle; 0 when the table is full.
    uint32_t add(std::unique_ptr<T> object) {
        uint32_t index;
        if (m_free.empty() && m_slots.size() >= 0xFFFF)
            return 0;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = uint32_t(m_slots.size());
            m_slots.push_back({});
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(object);
        slot.generation = (slot.generation + 1) & 0xFFFF;
        if (slot.generation == 0)
            slot.generation = 1;
        return (uint32_t(slot.generation) << 16) | (index + 1);
    }

    // The object of a live handle, or nullptr.
    T* get(uint32_t handle) const {
        uint32_t index = (handle & 0xFFFF);
        if (index == 0 || index > m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[index - 1];
        if (slot.generation != (handle >> 16) || !slot.object)
            return nullptr;
        return slot.object.get();
    }

    // Frees the object; false for a handle that is not live.
    bool remove(uint32_t handle) {
        if (!get(handle))
            return false;
        uint32_t index = (handle & 0xFFFF) - 1;
        m_slots[index].object.reset();
        m_free.push_back(index);
        return true;
    }

    // Live handles in slot order.
    std::vector<uint32_t> handles() const {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].object)
                out.push_back((uint32_t(m_slots[i].generation) << 16) | (i + 1));
        }
        return out;
    }

    void clear() {
        m_slots.clear();
        m_free.clear();
    }

  private:
    struct Slot {
        std::unique_ptr<T> object;
        uint16_t generation = 0;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

} // namespace platform::base
