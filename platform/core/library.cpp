// Dynamic libraries through dlopen.
#include "platform/platform.h"

#include <dlfcn.h>

namespace platform {

namespace {
std::string g_last_error;

void remember_error() {
    const char* e = dlerror();
    // Because dlsym can return null without an error, dlerror may have nothing to give, and a
    // fixed text is stored in that case.
    g_last_error = e ? e : "unknown error";
}
} // namespace

void* open_library(const char* file_name) {
    if (!file_name || !*file_name) {
        g_last_error = "no library name";
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at open, so missing dependencies fail here. RTLD_LOCAL keeps
    // the library's symbols out of lookups made for libraries opened later.
    void* h = dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
    if (!h)
        remember_error();
    return h;
}

void* library_symbol(void* library, const char* name) {
    if (!library || !name) {
        g_last_error = "no library or no symbol name";
        return nullptr;
    }
    // Clearing any pending message first means the one stored after a failed dlsym belongs to this
    // call.
    dlerror();
    void* p = dlsym(library, name);
    if (!p)
        remember_error();
    return p;
}

bool close_library(void* library) {
    if (!library)
        return false;
    if (dlclose(library) != 0) {
        remember_error();
        return false;
    }
    return true;
}

std::string library_error() {
    return g_last_error;
}

} // namespace platform
