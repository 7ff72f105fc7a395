// The controls of a window by key: 256 hash buckets for lookup and a list in
// insertion order for walking. Keys compare without regard to case. The map
// holds one reference to each control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
struct Object;
}

namespace rt::ui {

class ControlMap {
  public:
    ControlMap() = default;
    ControlMap(const ControlMap&) = delete;
    ControlMap& operator=(const ControlMap&) = delete;
    ~ControlMap();

    // Stores `control` under `key` (one more reference); an existing entry
    // with that key is replaced in place and its control released.
    void insert(std::string_view key, Object* control);
    // The control stored under `key` (borrowed), or nullptr.
    Object* find(std::string_view key) const;
    // Controls in insertion order (borrowed).
    const std::vector<Object*>& in_order() const { return m_order; }
    size_t size() const { return m_order.size(); }
    // Releases every control.
    void clear();

  private:
    struct Entry {
        std::string key;
        Object* control;
        size_t position; // in m_order
    };
    static uint8_t bucket_of(std::string_view key);

    std::vector<Entry> m_buckets[256];
    std::vector<Object*> m_order;
};

// The key of a control: its name, or name + "$" + index for a member of a
// control array (any index but the most negative 32-bit value).
std::string control_key(std::string_view name, int32_t index);

} // namespace rt::ui
