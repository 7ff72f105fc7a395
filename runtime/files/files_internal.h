// The layouts of the module's objects and the helpers its files share.
#pragma once

#include "runtime/files/files.h"
#include "runtime/objects/objects.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::files {

// A path to a file or folder that may or may not exist. Without a known
// path it stands for the application's folder, filled in on first use.
struct FolderItemObject {
    Object header;
    int32_t path_known;
    String* path;
};

constexpr int32_t kReadBufferSize = 1024;
constexpr int kNoFile = -1;

struct TextInputStreamObject {
    Object header;
    int32_t file; // kNoFile once closed
    int32_t position;
    int32_t fill;
    uint8_t buffer[kReadBufferSize];
};

struct TextOutputStreamObject {
    Object header;
    int32_t file; // kNoFile once closed
    String* delimiter;
};

// A file opened for binary reading and writing at a position of its own
// (the descriptor's offset). Numbers are little-endian unless told otherwise.
struct BinaryStreamObject {
    Object header;
    int32_t file; // kNoFile once closed
    int32_t writable;
    int32_t little_endian;
};

ClassRecord* folder_item_class();
ClassRecord* text_input_stream_class();
ClassRecord* text_output_stream_class();
ClassRecord* binary_stream_class();

// The object as a FolderItem, or nullptr for nil and other classes.
FolderItemObject* as_folder_item(Object* object);
void set_folder_item_path(Object* item, std::string_view path);

// A new stream (one reference) on an open file descriptor it now owns.
Object* new_text_input_stream(int file);
Object* new_text_output_stream(int file);
Object* new_binary_stream(int file, bool writable);

// Writes all of `bytes`; a failed write gives up quietly (streams report
// nothing).
void write_all(int file, std::string_view bytes);

// ---- Paths -------------------------------------------------------------------

// `path` without one trailing "/" (the root "/" stays).
std::string_view without_trailing_slash(std::string_view path);
// Everything before the last "/" ("/" for a path directly under the root,
// "" for a path without "/").
std::string_view folder_part(std::string_view path);
// Everything after the last "/".
std::string_view name_part(std::string_view path);
// `text` resolved against `base`: an absolute text as it is, any other
// (the empty text too) appended to `base` after a "/".
std::string combine_path(std::string_view base, std::string_view text);

bool is_folder(const std::string& path);
bool path_exists(const std::string& path);
// Creates the folder and its missing parents (mode 0700 for new ones).
bool make_folders(const std::string& path);

// The user's home folder ($HOME, else the password database), "" when unknown.
std::string home_folder();

} // namespace rt::files
