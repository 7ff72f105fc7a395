// FolderItem: the class, its path and the application-folder default, and
// RuntimeGetFolderItem.
#include "runtime/files/files_internal.h"

#include <climits>
#include <unistd.h>

namespace rt::files {
namespace {

// Releases the item's reference to its path string and clears the field.
void destroy_folder_item(Object* object, ClassRecord*) {
    auto* item = reinterpret_cast<FolderItemObject*>(object);
    RuntimeUnlockString(item->path);
    item->path = nullptr;
}

// Instances are sized for FolderItemObject, so the path_known and path fields follow the base
// object header, and the destructor releases the path.
ClassRecord make_folder_item_class() {
    ClassRecord cls;
    cls.name = "FolderItem";
    cls.superclass = object_class();
    cls.instance_size = sizeof(FolderItemObject);
    cls.destructor = destroy_folder_item;
    return cls;
}

} // namespace

// The record is built on the first call and kept, so every caller gets the same record pointer.
ClassRecord* folder_item_class() {
    static ClassRecord cls = make_folder_item_class();
    return &cls;
}

FolderItemObject* as_folder_item(Object* object) {
    if (!object || !object_isa(object, folder_item_class()))
        return nullptr;
    return reinterpret_cast<FolderItemObject*>(object);
}

std::string application_folder() {
    char buffer[PATH_MAX];
    // Example: a program at "/opt/app/bin/quill" gives "/opt/app/bin". When the link cannot be
    // read, "/" is used instead.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "/";
    return std::string(folder_part(std::string_view(buffer, size_t(length))));
}

void set_folder_item_path(Object* object, std::string_view path) {
    FolderItemObject* item = as_folder_item(object);
    if (!item)
        return;
    // The new string is made before the old one is released, so a `path` that views the item's
    // current string is still valid while it is copied.
    String* old = item->path;
    item->path = make_string(without_trailing_slash(path));
    item->path_known = 1;
    RuntimeUnlockString(old);
}

Object* new_folder_item(std::string_view path) {
    Object* item = new_object(folder_item_class());
    // An empty path leaves the path unknown, so folder_item_path fills in the application's folder
    // on first use.
    if (!path.empty())
        set_folder_item_path(item, path);
    return item;
}

std::string folder_item_path(Object* object) {
    FolderItemObject* item = as_folder_item(object);
    if (!item)
        return {};
    // The application's folder is looked up once, on first use, and then stored as the item's
    // path.
    if (!item->path_known)
        set_folder_item_path(object, application_folder());
    return std::string(without_trailing_slash(string_view_of(item->path)));
}

} // namespace rt::files

using namespace rt;
using namespace rt::files;

// An item for `path` resolved against the application's folder; nil when
// the folder that would contain it does not exist. The empty text gives the
// application's folder itself.
extern "C" Object* RuntimeGetFolderItem(String* path) {
    // Example: with the application folder "/opt/app", the text "data/x.txt" gives
    // "/opt/app/data/x.txt", and the item is made only if "/opt/app/data" is a folder. The empty
    // text gives "/opt/app", checked against "/opt".
    std::string combined = combine_path(application_folder(), string_view_of(path));
    std::string container(folder_part(combined));
    if (!is_folder(container))
        return nullptr;
    return new_folder_item(combined);
}

extern "C" bool fileExistsGetter(Object* item, int32_t) {
    // path_exists uses lstat, so a symbolic link whose target is missing still counts as existing.
    return as_folder_item(item) && path_exists(folder_item_path(item));
}

extern "C" String* fileAbsolutePathGetter(Object* item, int32_t) {
    return make_string(folder_item_path(item));
}

extern "C" String* fileNameGetter(Object* item, int32_t) {
    std::string path = folder_item_path(item);
    // name_part("/") would be empty, so the root keeps "/" as its name.
    return make_string(path == "/" ? std::string_view(path) : name_part(path));
}

// The folder that contains the item; nil for the root and for nil.
extern "C" Object* folderParentGetter(Object* item, int32_t) {
    std::string path = folder_item_path(item);
    if (path.empty() || path == "/")
        return nullptr;
    // Example: "/home" gives "/"; a path without "/" gives "", and so nil.
    std::string_view parent = folder_part(path);
    return parent.empty() ? nullptr : new_folder_item(parent);
}

extern "C" bool fileDirectoryGetter(Object* item, int32_t) {
    return as_folder_item(item) && is_folder(folder_item_path(item));
}
