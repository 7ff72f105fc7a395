// Process-wide state of the start-up spine: hooks, the quit flag, the
// application object and the registry of service objects.
#include "runtime/core/core.h"

#include <algorithm>

namespace rt {
namespace {

RuntimeHooks g_hooks;
bool g_quit = false;

struct ServiceObject {
    void* object;
    void (*destroy)(void*);
};
std::vector<ServiceObject> g_services;

} // namespace

RuntimeHooks& runtime_hooks() {
    return g_hooks;
}

bool quit_requested() {
    return g_quit;
}
void request_quit() {
    g_quit = true;
}

void register_service_object(void* object, void (*destroy)(void*)) {
    g_services.push_back({object, destroy});
}

void unregister_service_object(void* object) {
    std::erase_if(g_services, [object](const ServiceObject& s) { return s.object == object; });
}

// Each destroy routine is expected to unregister its object; one that does
// not is unregistered here so the loop always ends.
void destroy_service_objects() {
    while (!g_services.empty()) {
        ServiceObject last = g_services.back();
        last.destroy(last.object);
        unregister_service_object(last.object);
    }
}

} // namespace rt
