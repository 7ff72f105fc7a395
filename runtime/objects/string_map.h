// A map from names to values that ignores letter case, used for the window
// control maps and for finding classes by name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/objects/string.h"

namespace rt {

class StringMap {
  public:
    StringMap() = default;
    ~StringMap();
    StringMap(const StringMap&) = delete;
    StringMap& operator=(const StringMap&) = delete;

    // The hash of a key: over its bytes taken as signed 8-bit values with a-z
    // changed to A-Z, hash = (hash * 4) XOR byte, from 0.
    static uint32_t hash(std::string_view key);

    // Adds an entry for `key`. An earlier entry with an equal key keeps
    // winning lookups; the new one is found only after that one is removed.
    void insert(std::string_view key, void* value);

    // Replaces the value of the entry find(key) would return, or adds an
    // entry when there is none.
    void set(std::string_view key, void* value);

    // The value of the first entry whose key equals `key` under the name
    // folding, or nullptr.
    void* find(std::string_view key) const;
    void* find(const String* key) const { return find(string_view_of(key)); }

    // Removes the entry that find(key) would return; false if there is none.
    bool remove(std::string_view key);

    int32_t size() const { return static_cast<int32_t>(m_entries.size()); }

    // Calls `visit(key, value)` for every entry in the order they were added.
    template <typename Visit> void for_each(Visit visit) const {
        for (const Entry& entry : m_entries)
            visit(string_view_of(entry.key), entry.value);
    }

  private:
    static constexpr int kBuckets = 256;

    struct Entry {
        uint32_t hash;
        String* key;
        void* value;
    };

    // Index in m_entries of the entry find(key) would return, or -1.
    int32_t lookup(std::string_view key) const;

    std::vector<Entry> m_entries;             // in insertion order
    std::vector<int32_t> m_buckets[kBuckets]; // indices into m_entries
};

} // namespace rt
