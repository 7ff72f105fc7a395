// What can be done to the file or folder a FolderItem names: size, lock
// state, contents, delete, create, rename, copy, move, and the shell's
// "open". Failures are not reported; getters then give 0, false or nil.
#include "platform/platform.h"
#include "runtime/files/files_internal.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt::files {
namespace {

// The names in a folder other than "." and "..", sorted so that item
// numbers stay the same between calls.
std::vector<std::string> folder_names(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool copy_file(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    char buffer[8192];
    while (ok) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = write(out, buffer, size_t(n)) == n;
    }
    if (out >= 0)
        close(out);
    close(in);
    return ok;
}

// Makes a rename into the folder at `path` last through a crash.
void sync_folder(std::string_view path) {
    int folder = open(std::string(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    fsync(folder);
    close(folder);
}

// Where `item` goes when copied or moved to `destination`: into it when it
// is a folder, else to its path.
std::string target_path(Object* item, Object* destination) {
    std::string to = folder_item_path(destination);
    if (is_folder(to))
        to = combine_path(to, name_part(folder_item_path(item)));
    return to;
}

} // namespace
} // namespace rt::files

using namespace rt;
using namespace rt::files;

extern "C" int32_t fileSizeGetter(Object* item, int32_t) {
    struct stat st;
    std::string path = folder_item_path(item);
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return st.st_size > INT32_MAX ? INT32_MAX : int32_t(st.st_size);
}

// Locked: the file exists and this user may not write it.
extern "C" bool fileLockedGetter(Object* item, int32_t) {
    std::string path = folder_item_path(item);
    return path_exists(path) && access(path.c_str(), W_OK) != 0;
}

extern "C" int32_t fileCountGetter(Object* item, int32_t) {
    return int32_t(folder_names(folder_item_path(item)).size());
}

// Entry `index` (from 1) of a folder's contents, nil outside them.
extern "C" Object* FolderItemItem(Object* folder, int32_t index) {
    std::string path = folder_item_path(folder);
    std::vector<std::string> names = folder_names(path);
    if (index < 1 || size_t(index) > names.size())
        return nullptr;
    return new_folder_item(combine_path(path, names[size_t(index) - 1]));
}

// Removes the folder (it must be empty) or deletes the file.
extern "C" void FolderItemDelete(Object* item) {
    std::string path = folder_item_path(item);
    if (path.empty())
        return;
    if (is_folder(path))
        rmdir(path.c_str());
    else
        unlink(path.c_str());
}

extern "C" void FolderItemCreateAsFolder(Object* item) {
    std::string path = folder_item_path(item);
    if (!path.empty())
        mkdir(path.c_str(), 0755);
}

// Renames the item within its folder, replacing a file of the new name in
// one step; a name holding "/" is refused.
extern "C" void fileNameSetter(Object* item, int32_t, String* name) {
    std::string path = folder_item_path(item);
    std::string_view new_name = string_view_of(name);
    if (path.empty() || path == "/" || new_name.empty() || new_name == "." || new_name == ".." ||
        new_name.find('/') != std::string_view::npos)
        return;
    std::string to = combine_path(folder_part(path), new_name);
    if (std::rename(path.c_str(), to.c_str()) == 0) {
        sync_folder(folder_part(to));
        set_folder_item_path(item, to);
    }
}

extern "C" void FolderItemCopyFileTo(Object* item, Object* destination) {
    if (!as_folder_item(item) || !as_folder_item(destination))
        return;
    copy_file(folder_item_path(item), target_path(item, destination));
}

extern "C" void FolderItemMoveFileTo(Object* item, Object* destination) {
    if (!as_folder_item(item) || !as_folder_item(destination))
        return;
    std::string to = target_path(item, destination);
    if (std::rename(folder_item_path(item).c_str(), to.c_str()) == 0)
        set_folder_item_path(item, to);
}

// Asks the desktop to open the item with its usual program.
extern "C" void FolderItemLaunch(Object* item) {
    std::string path = folder_item_path(item);
    std::string error;
    if (!path.empty())
        platform::shell_open(path, error);
}

// Asks the desktop to open a web address. A text starting with "-" is
// neither an address nor a path and would reach xdg-open as an option, so
// it is refused.
extern "C" void GlobalShowURL(String* address) {
    std::string_view text = string_view_of(address);
    std::string error;
    if (text.empty() || text.front() == '-')
        return;
    platform::shell_open(text, error);
}

// File types and creators do not exist on this system.
extern "C" String* fileMacTypeGetter(Object*, int32_t) {
    return nullptr;
}
extern "C" void fileMacTypeSetter(Object*, int32_t, String*) {
}
extern "C" String* fileMacCreatorGetter(Object*, int32_t) {
    return nullptr;
}
extern "C" void fileMacCreatorSetter(Object*, int32_t, String*) {
}
