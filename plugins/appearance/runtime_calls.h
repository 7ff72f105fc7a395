// The runtime entries bevelkit uses, each looked up by name through the
// resolver on first use and remembered. A name the runtime does not offer
// leaves that operation without effect.
#pragma once

#include "runtime/plugins/plugin_sdk.h"

namespace bevelkit {

struct Object;
struct String;

// Keeps the resolver VELTPluginMain was handed.
void set_resolver(VELTResolver resolver);

// The routine of entry `name`, remembered in `cache` (nullptr when missing).
void* runtime_entry(const char* name, void*& cache);

// One runtime entry of type F, e.g.
//   Entry<void (*)(int32_t)> register_version{"RegisterPluginVersion"};
//   if (auto f = register_version()) f(5);
template <typename F> class Entry {
  public:
    explicit constexpr Entry(const char* name) : m_name(name) {}
    F operator()() { return reinterpret_cast<F>(runtime_entry(m_name, m_cache)); }

  private:
    const char* m_name;
    void* m_cache = nullptr;
};

} // namespace bevelkit
