// The special folders, placed where a Linux desktop keeps them. The
// preferences folder is created when first asked for; the others are
// returned only when they exist (nil otherwise), as the shell would.
#include "runtime/files/files_internal.h"

#include <cstdlib>

namespace rt::files {
namespace {

constexpr char kApplicationFolderName[] = "quillmoor";

// $`variable` when it holds an absolute path, else `fallback` under home.
std::string xdg_folder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    std::string home = home_folder();
    return home.empty() ? std::string() : combine_path(home, fallback);
}

Object* existing_folder(const std::string& path) {
    return is_folder(path) ? new_folder_item(path) : nullptr;
}

} // namespace

std::string preferences_folder_path() {
    std::string config = xdg_folder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : combine_path(config, kApplicationFolderName);
}

} // namespace rt::files

using namespace rt;
using namespace rt::files;

// The per-user settings folder, created when it does not exist yet. When it
// cannot be created the item still names it; opening files in it then fails.
extern "C" Object* getPreferencesFolder() {
    std::string path = preferences_folder_path();
    if (path.empty())
        path = combine_path("/tmp", kApplicationFolderName);
    make_folders(path);
    return new_folder_item(path);
}

extern "C" Object* getApplicationSupportFolder() {
    return getPreferencesFolder();
}

// The runtime's per-user data folder (where installed plug-ins live).
extern "C" Object* getSystemFolder() {
    std::string data = xdg_folder("XDG_DATA_HOME", ".local/share");
    return existing_folder(combine_path(data, kApplicationFolderName));
}

extern "C" Object* getExtensionsFolder() {
    return getSystemFolder();
}

extern "C" Object* getTemporaryItemsFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return new_folder_item(tmp && tmp[0] == '/' && is_folder(tmp) ? tmp : "/tmp");
}

extern "C" Object* getAppleMenuFolder() {
    return existing_folder(
        combine_path(xdg_folder("XDG_DATA_HOME", ".local/share"), "applications"));
}

extern "C" Object* getControlPanelsFolder() {
    return nullptr;
}

extern "C" Object* getStartupItemsFolder() {
    return existing_folder(combine_path(xdg_folder("XDG_CONFIG_HOME", ".config"), "autostart"));
}

extern "C" Object* getDesktopFolder() {
    return existing_folder(combine_path(home_folder(), "Desktop"));
}

extern "C" Object* getTrashFolder() {
    return existing_folder(combine_path(xdg_folder("XDG_DATA_HOME", ".local/share"), "Trash"));
}

extern "C" Object* getFontsFolder() {
    return existing_folder(combine_path(xdg_folder("XDG_DATA_HOME", ".local/share"), "fonts"));
}

extern "C" Object* getShutdownItemsFolder() {
    return nullptr;
}
