#include "runtime_calls.h"

namespace bevelkit {
namespace {

VELTResolver g_resolver = nullptr;
// Marks a name looked up and found missing, so it is asked for only once.
char g_missing;

} // namespace

void set_resolver(VELTResolver resolver) {
    g_resolver = resolver;
}

void* runtime_entry(const char* name, void*& cache) {
    if (!cache)
        cache = g_resolver && g_resolver(name) ? g_resolver(name) : &g_missing;
    return cache == &g_missing ? nullptr : cache;
}

} // namespace bevelkit
