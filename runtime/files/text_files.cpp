// Opening text files on folder items: create (truncate), append and read.
// A file that cannot be opened gives nil.
#include "runtime/files/files_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::files {
namespace {

int open_for_writing(Object* item, int extra_flags) {
    std::string path = folder_item_path(item);
    if (path.empty())
        return kNoFile;
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extra_flags, 0644);
    return file < 0 ? kNoFile : file;
}

} // namespace
} // namespace rt::files

using namespace rt;
using namespace rt::files;

extern "C" Object* FolderItemCreateTextFile(Object* item) {
    int file = open_for_writing(item, O_TRUNC);
    return file == kNoFile ? nullptr : new_text_output_stream(file);
}

extern "C" Object* FolderItemAppendTextFile(Object* item) {
    int file = open_for_writing(item, O_APPEND);
    return file == kNoFile ? nullptr : new_text_output_stream(file);
}

// Opens an existing regular file; a folder, a device or a missing file
// gives nil.
extern "C" Object* FolderItemOpenTextFile(Object* item) {
    std::string path = folder_item_path(item);
    if (path.empty())
        return nullptr;
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return nullptr;
    struct stat st;
    if (fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(file);
        return nullptr;
    }
    return new_text_input_stream(file);
}
