// Writing an embedded library into the player's plug-in folder and loading
// it. The folder belongs to the player alone (0700); a library is written to
// a fresh temporary file and renamed into place; a file already there is
// used only when its bytes equal the embedded library. The library is
// loaded from the very descriptor that was written or compared, so nobody
// can swap the file between the check and the load.
#include "runtime/plugins/plugins.h"

#include "platform/platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::plugins {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor over without closing it.
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd;
};

std::string system_error(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Creates every missing folder of `path` with mode 0700 (existing ones are
// left as they are).
bool make_folders(const std::string& path, std::string& error) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = system_error("cannot create " + part);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

// Opens the plug-in folder itself (never through a symbolic link), makes
// sure it is the player's own and that nobody else may write into it.
int open_own_folder(const std::string& path, std::string& error) {
    if (!make_folders(path, error))
        return -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = system_error("cannot open the plug-in folder " + path);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        error = "the plug-in folder " + path + " belongs to someone else";
        return -1;
    }
    if ((st.st_mode & 0077) != 0 && ::fchmod(fd, 0700) != 0) {
        ::close(fd);
        error = system_error("cannot make the plug-in folder " + path + " private");
        return -1;
    }
    return fd;
}

bool read_all(int fd, uint8_t* into, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t n = ::pread(fd, into + done, size - done, off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool write_all(int fd, const uint8_t* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// The file `name` in the folder when it is a regular file of ours holding
// exactly the library's bytes; -1 otherwise (also for a symbolic link).
int open_identical(int folder, const EmbeddedPlugin& plugin) {
    int fd = ::openat(folder, plugin.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    Descriptor file(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size != off_t(plugin.size) || (st.st_mode & 0022) != 0)
        return -1;
    std::vector<uint8_t> bytes(plugin.size);
    if (!read_all(fd, bytes.data(), bytes.size()) ||
        std::memcmp(bytes.data(), plugin.library, plugin.size) != 0)
        return -1;
    return file.release();
}

// Writes the library to a new temporary file and renames it over `name`
// (replacing whatever was there, a symbolic link included, never following
// it). Returns the descriptor of the written file, or -1 with `error`.
int write_replacement(int folder, const EmbeddedPlugin& plugin, std::string& error) {
    std::random_device random;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = "." + plugin.name + "." + std::to_string(random()) + ".tmp";
        fd = ::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0700);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = system_error("cannot create a file in the plug-in folder");
        return -1;
    }
    Descriptor file(fd);
    if (!write_all(fd, plugin.library, plugin.size)) {
        error = system_error("cannot write " + plugin.name);
        ::unlinkat(folder, temporary.c_str(), 0);
        return -1;
    }
    if (::renameat(folder, temporary.c_str(), folder, plugin.name.c_str()) != 0) {
        error = system_error("cannot put " + plugin.name + " in place");
        ::unlinkat(folder, temporary.c_str(), 0);
        return -1;
    }
    return file.release();
}

} // namespace

std::string plugin_folder_path() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/')
        return std::string(data_home) + "/quillmoor/plugins";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] == '/' ? home : "") + "/.local/share/quillmoor/plugins";
}

void* install_plugin_file(const std::string& folder_path, const EmbeddedPlugin& plugin,
                          std::string& error) {
    Descriptor folder(open_own_folder(folder_path, error));
    if (folder.get() < 0)
        return nullptr;
    Descriptor file(open_identical(folder.get(), plugin));
    if (file.get() < 0)
        file.reset(write_replacement(folder.get(), plugin, error));
    if (file.get() < 0)
        return nullptr;
    std::string path = "/proc/self/fd/" + std::to_string(file.get());
    void* library = platform::open_library(path.c_str());
    if (!library) {
        error = "cannot load " + plugin.name + ": " + platform::library_error();
        return nullptr;
    }
    // The loader knows a library by the path it was opened under and hands
    // back the loaded one for a path it has seen: the descriptor stays open
    // with the library, so the next plug-in gets another number.
    file.release();
    return library;
}

} // namespace rt::plugins
