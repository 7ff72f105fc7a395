// The resolver plug-ins get: entry names to routines, from the runtime
// entry table. The first call builds a map over the named rows; names
// compare without regard to letter case, the first row of a name wins.
#include "runtime/plugins/plugins.h"

#include <string>
#include <unordered_map>

namespace rt::plugins {
namespace {

std::string folded(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return key;
}

const std::unordered_map<std::string, void*>& entry_map() {
    static const auto map = [] {
        std::unordered_map<std::string, void*> out;
        for (const RuntimeEntry& row : runtime_entries()) {
            if (row.name)
                out.emplace(folded(row.name), row.routine);
        }
        return out;
    }();
    return map;
}

} // namespace

void* resolve_entry(const char* name) {
    if (!name)
        return nullptr;
    auto found = entry_map().find(folded(name));
    return found == entry_map().end() ? nullptr : found->second;
}

} // namespace rt::plugins
