// Path arithmetic on "/" paths and the file-system questions about them.
#include "runtime/files/files_internal.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::files {

std::string_view without_trailing_slash(std::string_view path) {
    // Only one slash is removed: "/a//" becomes "/a/".
    if (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

std::string_view folder_part(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    // Examples: "/etc" gives "/", "a/b" gives "a", and "abc" gives "".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string_view name_part(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string combine_path(std::string_view base, std::string_view text) {
    if (!text.empty() && text.front() == '/')
        return std::string(text);
    // Examples: base "/opt/app/" with "x" gives "/opt/app/x"; base "/" with "x" gives "/x"; an
    // empty base with "x" also gives "/x".
    std::string out(without_trailing_slash(base));
    if (text.empty())
        return out;
    if (out.empty() || out.back() != '/')
        out += '/';
    out += text;
    return out;
}

bool is_folder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool path_exists(const std::string& path) {
    struct stat st;
    // lstat does not follow the last link, so a link counts by itself.
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool make_folders(const std::string& path) {
    if (path.empty() || is_folder(path))
        return !path.empty();
    std::string parent(folder_part(path));
    // Parents are made first, recursively. The parent != path test ends the recursion at "/",
    // whose folder part is "/" again.
    if (!parent.empty() && parent != path && !make_folders(parent))
        return false;
    // EEXIST is accepted so that a folder made by another process in the meantime counts as made.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string home_folder() {
    // An empty $HOME is skipped in favour of the password database.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

} // namespace rt::files
